// Preparing the capture graph: a process tap of everything the computer plays (but the excluded processes)
// and a private aggregate device that joins the default output, the microphone and the tap in one IO
// callback, with the channel bookkeeping the callback relies on.

#include <platform/foundation.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <numeric>

#include "audio/core_audio_query.h"
#include "audio/devices.h"
#include "audio/processes.h"
#include "capture/recorder.h"
#include "capture/recorder_error.h"
#include "events/emit.h"

namespace ca = platform::coreaudio;

namespace {

constexpr const char* graphName = "ORVELA OS - grabación de llamada";

// 48000 is written "48000.0", 100000 "100000.0" (never in exponent form), 44100.5 as it is.
std::string decimal(double value) {
    char text[400];  // the longest finite double in fixed notation, with its sign
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    std::string written(text, result.ptr);
    if (written.find_first_of(".na") == std::string::npos) written += ".0";
    return written;
}

std::int64_t sum(const std::vector<std::int64_t>& layout) {
    return std::accumulate(layout.begin(), layout.end(), std::int64_t{0});
}

std::string layoutText(const std::vector<std::int64_t>& layout) {
    std::string text = "[";
    for (std::size_t i = 0; i < layout.size(); ++i) text += (i == 0 ? "" : ", ") + std::to_string(layout[i]);
    return text + "]";
}

bool excluded(const AudioProcessInfo& process, const RecordOptions& options) {
    if (options.excludedPIDs.contains(process.pid)) return true;
    for (const auto& prefix : options.excludedBundlePrefixes) {
        if (!prefix.empty() && process.bundleID.starts_with(prefix)) return true;
    }
    return process.pid == static_cast<std::int32_t>(getpid());
}

}  // namespace

std::optional<ca::AudioObjectID> Recorder::chooseMicrophone() {
    if (options_.micUID) {
        if (const auto device = CoreAudioQuery::deviceByUID(*options_.micUID)) return device;
    }
    const auto fallback = CoreAudioQuery::defaultDevice(ca::kAudioHardwarePropertyDefaultInputDevice);
    if (fallback && options_.micUID) Emit::debug("[record] El micrófono pedido no existe; se usa el predeterminado");
    return fallback;
}

// The aggregate lists its sub-devices' input streams in their order, with the tap's after them or before
// them. When the layout fits exactly one of the two arrangements, that one it is. When it fits both (a
// stereo microphone alone), the two cannot be told apart and the microphone is taken to come first; when
// it fits neither, a two-channel first stream is the tap unless the microphone has two channels too.
void Recorder::chooseSourceOrder(const std::vector<std::int64_t>& layout,
                                 const std::vector<std::int64_t>& deviceStreams) {
    auto tapLast = deviceStreams;
    tapLast.push_back(tapChannelCount_);
    std::vector<std::int64_t> tapBefore{tapChannelCount_};
    tapBefore.insert(tapBefore.end(), deviceStreams.begin(), deviceStreams.end());
    const bool fitsLast = layout == tapLast;
    const bool fitsFirst = layout == tapBefore;
    if (fitsLast || fitsFirst) {
        tapFirst_ = fitsFirst && !fitsLast;
        return;
    }
    tapFirst_ = !layout.empty() && layout.front() == tapChannelCount_ && layout.front() != micChannelCount_;
}

std::vector<std::int64_t> Recorder::describeMicrophone(CaptureInfo& info) {
    const auto microphone = chooseMicrophone();
    if (!microphone) throw RecorderError("no-microphone", "No hay ningún micrófono disponible");
    const auto uid = CoreAudioQuery::string(*microphone, ca::kAudioDevicePropertyDeviceUID);
    if (!uid) throw RecorderError("no-microphone", "El micrófono no tiene identificador");
    info.micUID = *uid;
    info.micDevice = *microphone;
    info.micName = CoreAudioQuery::string(*microphone, ca::kAudioObjectPropertyName).value_or(*uid);
    auto layout = CoreAudioQuery::inputChannelLayout(*microphone);
    micChannelCount_ = sum(layout);
    if (micChannelCount_ <= 0)
        throw RecorderError("no-microphone", "El dispositivo elegido no tiene canales de entrada");
    return layout;
}

void Recorder::createTap(const std::vector<AudioProcessInfo>& excludedProcesses) {
    std::vector<ca::AudioObjectID> objects;
    for (const auto& process : excludedProcesses) objects.push_back(process.objectID);
    const auto status = graph_.createTap(graphName, std::move(objects));
    if (status != ca::kAudioHardwareNoError || !graph_.hasTap()) {
        throw RecorderError("tap-failed",
                            "No se pudo crear el tap de audio del sistema (¿permiso «Grabación de audio del sistema» "
                            "denegado?)",
                            status);
    }
    tapChannelCount_ = 2;
}

void Recorder::createAggregate(const std::string& outputUID, const std::string& micUID) {
    ca::AggregateDeviceDescription description{
        .name = graphName,
        .uid = std::string(Devices::ownDevicePrefix) + "." + platform::foundation::UUIDString(),
        .isPrivate = true,
        .isStacked = false,
        .tapAutoStart = true,
        .mainSubdevice = outputUID,
        .subdevices = {{.uid = outputUID}},
    };
    if (options_.withMicrophone) description.subdevices.push_back({.uid = micUID, .drift = true});
    const auto status = graph_.createAggregate(std::move(description));
    if (status != ca::kAudioHardwareNoError || graph_.aggregate() == 0) {
        throw RecorderError("aggregate-failed", "No se pudo crear el dispositivo agregado", status);
    }
}

void Recorder::readRateAndLayout(const std::vector<std::int64_t>& deviceStreams) {
    const auto aggregate = graph_.aggregate();
    sampleRate_ = CoreAudioQuery::float64(aggregate, ca::kAudioDevicePropertyNominalSampleRate).value_or(48000.0);
    const auto layout = CoreAudioQuery::inputChannelLayout(aggregate);
    const auto total = sum(layout);
    chooseSourceOrder(layout, deviceStreams);
    Emit::debug("[record] agregado " + std::to_string(aggregate) + " rate=" + decimal(sampleRate_) +
                " layout=" + layoutText(layout) + " mic=" + std::to_string(micChannelCount_) +
                " tap=" + std::to_string(tapChannelCount_) + " tapFirst=" + (tapFirst_ ? "true" : "false"));
    if (total < micChannelCount_ + tapChannelCount_ + otherChannelCount_) {
        throw RecorderError("layout-failed",
                            "El agregado no expone los canales esperados (" + layoutText(layout) + ")");
    }
}

Recorder::CaptureInfo Recorder::prepareCapture() {
    CaptureInfo info;
    const auto micStreams = options_.withMicrophone ? describeMicrophone(info) : std::vector<std::int64_t>{};
    const auto output = CoreAudioQuery::defaultDevice(ca::kAudioHardwarePropertyDefaultOutputDevice);
    const auto outputUID = output ? CoreAudioQuery::string(*output, ca::kAudioDevicePropertyDeviceUID) : std::nullopt;
    if (!outputUID) throw RecorderError("no-output", "No hay dispositivo de salida predeterminado");
    info.outputDevice = *output;
    // An output device with inputs of its own (a headset) brings them into the aggregate too, ahead of
    // the microphone's; when it is the microphone itself, it is there once.
    auto deviceStreams = CoreAudioQuery::inputChannelLayout(*output);
    const bool outputIsMicrophone = options_.withMicrophone && *outputUID == info.micUID;
    otherChannelCount_ = outputIsMicrophone ? 0 : sum(deviceStreams);
    if (!outputIsMicrophone) deviceStreams.insert(deviceStreams.end(), micStreams.begin(), micStreams.end());
    for (auto& process : Processes::list()) {
        if (excluded(process, options_)) info.excluded.push_back(std::move(process));
    }
    createTap(info.excluded);
    createAggregate(*outputUID, info.micUID);
    readRateAndLayout(deviceStreams);
    return info;
}
