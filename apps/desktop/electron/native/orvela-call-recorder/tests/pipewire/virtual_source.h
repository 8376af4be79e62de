#pragma once

// A virtual microphone of the test's own on the server (a null source), removed with the object unless the
// test destroyed it first.

#include <string>

class VirtualSource {
public:
    // `positions` are its channels, as PipeWire names them ("MONO", "FL FR").
    VirtualSource(const std::string& description, const std::string& positions);
    ~VirtualSource();
    VirtualSource(const VirtualSource&) = delete;
    VirtualSource& operator=(const VirtualSource&) = delete;

    const std::string& name() const { return name_; }

    // Destroys the node, as a microphone that is unplugged goes away.
    void destroy();

private:
    std::string name_;
    int id_ = -1;
};
