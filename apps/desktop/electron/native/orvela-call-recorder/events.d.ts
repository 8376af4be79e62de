// The events orvela-call-recorder writes on standard output, one JSON object per line.
// Generated from events.schema.json by tools/events_dts.js: edit the schema, then run that script.

/** UTC, always with three digits of milliseconds: 2025-03-07T14:05:09.250Z. */
export type Timestamp = string;

/** A process the audio system knows as a client; texts are empty when unknown. */
export interface AudioProcess {
  objectId: number;
  pid: number;
  bundleId: string;
  name: string;
  path: string;
  input: boolean;
  output: boolean;
}

export interface InputDevice {
  uid: string;
  name: string;
  channels: number;
  isDefault: boolean;
  sampleRate: number | null;
}

/** The first visible row of the call list. */
export interface LastCall {
  label: string;
  phone: string | null;
  kind: string;
}

export interface Level {
  rms: number | null;
  peak: number | null;
}

export interface HistoryCall {
  phone: string;
  direction: "inbound" | "outbound";
  startedAt: number | null;
  durationSeconds: number | null;
}

export interface ProcessesEvent {
  event: "processes";
  ts: Timestamp;
  processes: AudioProcess[];
}

export interface DevicesEvent {
  event: "devices";
  ts: Timestamp;
  devices: InputDevice[];
}

export interface BuildInfoEvent {
  event: "build-info";
  ts: Timestamp;
  debug: boolean;
}

/** "error" only when the store opened but could not be read to the end. */
export interface HistoryEvent {
  event: "history";
  ts: Timestamp;
  access: "granted" | "denied" | "missing";
  calls: HistoryCall[];
  error?: string;
}

/** "phone" and "name" only while a call screen shows; "texts" only in a debug build with --debug-texts. */
export interface CallerEvent {
  event: "caller";
  ts: Timestamp;
  phone: string | null;
  name: string | null;
  inCallUi: boolean;
  lastCall: null | LastCall;
  texts?: string[];
}

/** The "caller" command without the accessibility permission. */
export interface CallerWithoutAccessibilityEvent {
  event: "caller";
  ts: Timestamp;
  phone: null;
  name: null;
  texts: [];
  accessibility: false;
}

export interface ReadyEvent {
  event: "ready";
  ts: Timestamp;
  mode: "watch";
  includeAll: boolean;
}

export interface TelephonyEvent {
  event: "telephony";
  ts: Timestamp;
  active: boolean;
  processes: AudioProcess[];
  accessibility: boolean;
}

export interface LastCallEvent {
  event: "last-call";
  ts: Timestamp;
  lastCall: null | LastCall;
}

export interface AudioActivityEvent {
  event: "audio-activity";
  ts: Timestamp;
  processes: AudioProcess[];
}

/** The capture runs. The file at "output" appears a moment later, holding the audio from here on; when it cannot be made, "error" "file-failed" follows instead of "stopped". */
export interface StartedEvent {
  event: "started";
  ts: Timestamp;
  output: string;
  sampleRate: number | null;
  /** The microphone in use; "uid" is empty with --no-mic. */
  microphone: {
    uid: string;
    name: string;
    channels: number;
  };
  excludedProcesses: AudioProcess[];
  channels: {
    left: "microphone";
    right: "system";
  };
  followTelephony: boolean;
}

export interface LevelEvent {
  event: "level";
  ts: Timestamp;
  seconds: number | null;
  callbacks: number;
  frames: number;
  paused: boolean;
  mic: Level;
  system: Level;
  /** Reports left out just before this one while standard output was not being read (their figures are in none). */
  skipped?: number;
}

export interface PausedEvent {
  event: "paused";
  ts: Timestamp;
  reason: "telephony-idle";
  seconds: number | null;
}

export interface ResumedEvent {
  event: "resumed";
  ts: Timestamp;
  sampleRate: number | null;
}

/** The capture moves to the built-in microphone because the chosen one never delivered; "microphone" is the one that was in use. */
export interface MicrophoneWarningEvent {
  event: "warning";
  ts: Timestamp;
  code: "input-stalled";
  message: string;
  microphone: string;
}

/** The capture was lost and rebuilt, or the recording ends ("stopped" follows); "microphone" is the one that was in use, "gapSeconds" the audio lost on both channels: from the last callback of the lost capture to the first of the new one, or to the end. */
export interface CaptureLostEvent {
  event: "warning";
  ts: Timestamp;
  code: "capture-lost";
  message: string;
  microphone: string;
  gapSeconds: number;
}

export interface WarningEvent {
  event: "warning";
  ts: Timestamp;
  code: "write-failed" | "file-unfinished" | "resume-failed" | "system-audio-silent" | "system-audio-back";
  message: string;
}

/** At the stop, the recording's file is no longer at "output", its last known path, nor anywhere on its disk (deleted, or taken to another disk); "stopped" follows. */
export interface FileMovedWarningEvent {
  event: "warning";
  ts: Timestamp;
  code: "file-moved";
  message: string;
  output: string;
}

/** The end of a recording: "frames" and "bytes" are what the file holds, and "output" where it is now (the path it was moved to while it was recorded, if it was). */
export interface RecordingStoppedEvent {
  event: "stopped";
  ts: Timestamp;
  reason: "stdin" | "signal" | "max-seconds" | "capture-lost";
  output: string;
  seconds: number | null;
  wallSeconds: number | null;
  frames: number;
  bytes: number;
  sampleRate: number | null;
}

export interface WatchStoppedEvent {
  event: "stopped";
  ts: Timestamp;
  mode: "watch";
}

/** The answer after listening for the probe's tone. */
export interface PermissionEvent {
  event: "permission";
  ts: Timestamp;
  systemAudio: "granted" | "denied" | "unknown";
  callbacks: number;
  maxRms: number | null;
}

/** The answer when the probe could not listen. */
export interface PermissionUnprobedEvent {
  event: "permission";
  ts: Timestamp;
  systemAudio: "denied" | "unknown";
  reason: "audio-unavailable" | "tap-failed" | "no-output" | "aggregate-failed" | "start-failed";
  osStatus?: number;
}

/** A failure that ends the command with status 1; "osStatus" only when a platform call returned one. */
export interface ErrorEvent {
  event: "error";
  ts: Timestamp;
  code: "unauthorized" | "unauthorized-parent" | "invalid-output" | "unavailable" | "audio-unavailable" | "unknown" | "no-audio" | "no-microphone" | "no-output" | "tap-failed" | "aggregate-failed" | "layout-failed" | "format-failed" | "file-failed" | "ioproc-failed" | "start-failed";
  message: string;
  osStatus?: number;
}

/** One line of orvela-call-recorder's standard output. Every event has "event" and "ts"; a number JSON cannot hold (infinite or not a number) is written as null. */
export type RecorderEvent = ProcessesEvent | DevicesEvent | BuildInfoEvent | HistoryEvent | CallerEvent | CallerWithoutAccessibilityEvent | ReadyEvent | TelephonyEvent | LastCallEvent | AudioActivityEvent | StartedEvent | LevelEvent | PausedEvent | ResumedEvent | MicrophoneWarningEvent | CaptureLostEvent | WarningEvent | FileMovedWarningEvent | RecordingStoppedEvent | WatchStoppedEvent | PermissionEvent | PermissionUnprobedEvent | ErrorEvent;

/** Every value of "event". */
export type RecorderEventName = RecorderEvent['event'];
