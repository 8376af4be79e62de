#!/usr/bin/env node
// Writes events.d.ts, the TypeScript types of the recorder's events, from events.schema.json: one
// interface per definition, the union of every event as RecorderEvent, and each name in the union's
// "event" discriminator.
//
//   node tools/events_dts.js            prints the types
//   node tools/events_dts.js --check    exits with status 1 when events.d.ts is not what it would print
'use strict';

const fs = require('fs');
const path = require('path');

const folder = path.join(__dirname, '..');
const schemaFile = path.join(folder, 'events.schema.json');
const typesFile = path.join(folder, 'events.d.ts');

function referenced(rule) {
  const prefix = '#/$defs/';
  if (!rule.$ref.startsWith(prefix)) throw new Error(`cannot follow ${rule.$ref}`);
  return rule.$ref.slice(prefix.length);
}

function comment(text, indent) {
  return text ? `${indent}/** ${text} */\n` : '';
}

function union(types) {
  return [...new Set(types)].join(' | ');
}

function typeOf(rule, indent) {
  if (rule.$ref) return referenced(rule);
  if ('const' in rule) return JSON.stringify(rule.const);
  if (rule.enum) return union(rule.enum.map((value) => JSON.stringify(value)));
  if (rule.oneOf) return union(rule.oneOf.map((alternative) => typeOf(alternative, indent)));
  const types = Array.isArray(rule.type) ? rule.type : [rule.type];
  return union(types.map((type) => namedType(type, rule, indent)));
}

function namedType(type, rule, indent) {
  switch (type) {
    case 'string':
    case 'boolean':
    case 'null':
      return type;
    case 'number':
    case 'integer':
      return 'number';
    case 'array': {
      if (rule.maxItems === 0) return '[]';
      const item = typeOf(rule.items, indent);
      return /[ |]/.test(item) && !item.startsWith('{') ? `(${item})[]` : `${item}[]`;
    }
    case 'object':
      return `{\n${members(rule, `${indent}  `)}${indent}}`;
    default:
      throw new Error(`no TypeScript type for ${JSON.stringify(rule)}`);
  }
}

function members(rule, indent) {
  const required = new Set(rule.required || []);
  return Object.entries(rule.properties || {})
    .map(([name, property]) => {
      const optional = required.has(name) ? '' : '?';
      const key = /^[A-Za-z_$][\w$]*$/.test(name) ? name : JSON.stringify(name);
      return `${comment(property.description, indent)}${indent}${key}${optional}: ${typeOf(property, indent)};\n`;
    })
    .join('');
}

function declaration(name, rule) {
  const doc = comment(rule.description, '');
  if (rule.type === 'object') return `${doc}export interface ${name} {\n${members(rule, '  ')}}\n`;
  return `${doc}export type ${name} = ${typeOf(rule, '')};\n`;
}

function generate(schema) {
  const parts = [
    '// The events orvela-call-recorder writes on standard output, one JSON object per line.',
    '// Generated from events.schema.json by tools/events_dts.js: edit the schema, then run that script.',
    '',
  ];
  for (const [name, rule] of Object.entries(schema.$defs)) parts.push(declaration(name, rule));
  parts.push(declaration(schema.title, { description: schema.description, oneOf: schema.oneOf }));
  parts.push(`/** Every value of "event". */\nexport type RecorderEventName = RecorderEvent['event'];\n`);
  return parts.join('\n');
}

const text = generate(JSON.parse(fs.readFileSync(schemaFile, 'utf8')));
if (process.argv.includes('--check')) {
  const current = fs.existsSync(typesFile) ? fs.readFileSync(typesFile, 'utf8') : '';
  if (current !== text) {
    console.error(`${typesFile} is not what events.schema.json gives: run node tools/events_dts.js > events.d.ts`);
    process.exit(1);
  }
} else {
  process.stdout.write(text);
}
