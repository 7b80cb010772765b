/*
 * Builds a tree of volume groups, from calls or from a JSON description, and maps parameter names
 * to them. Each group is allocated on its own, so parent links and parameter entries stay valid
 * while the list of groups grows. Setting a parameter stores decibels in its group and then runs
 * the callback; conversion to linear gain is a separate step.
 */
#include "engine/audio/AudioMixer.h"

#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Excerpt.h"

namespace tb::audio {
namespace {

nlohmann::json ReadJson(const ContentRoot& root, const std::filesystem::path& file) {
    // The false makes a syntax error come back as a discarded value instead of an exception, so it
    // gets the same message as a wrong shape.
    nlohmann::json json = nlohmann::json::parse(root.Read(file, ContentLimits::Description), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("groups") || !json["groups"].is_array())
        throw std::runtime_error("the audio mixer description " + file.string() +
                                 " is not a JSON object with a \"groups\" list");
    return json;
}

void AddDescribedGroup(AudioMixer& mixer, const nlohmann::json& entry,
                       const std::filesystem::path& description) {
    // A missing key reads as an empty string. An entry that is no object, or a value of the wrong
    // type, throws a JSON exception, which AddGroups rethrows with the file's name.
    std::string name = entry.value("name", "");
    std::string parentName = entry.value("parent", "");
    // Only groups added so far are found, which is why the order of the list matters.
    AudioMixerGroup* parent = parentName.empty() ? nullptr : mixer.FindGroup(parentName);
    if (name.empty() || (!parentName.empty() && !parent))
        throw std::runtime_error("the audio mixer description " + description.string() + " has a group \"" +
                                 Excerpt(name) + "\" without a name or with an unknown parent \"" +
                                 Excerpt(parentName) + "\"");
    AudioMixerGroup& group = mixer.AddGroup(name, parent);
    if (std::string parameter = entry.value("parameter", ""); !parameter.empty())
        mixer.ExposeVolume(parameter, group);
}

}  // namespace

void AudioMixer::AddGroups(const ContentRoot& root, const std::filesystem::path& description) {
    nlohmann::json json = ReadJson(root, description);
    try {
        for (const auto& entry : json["groups"]) AddDescribedGroup(*this, entry, description);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("the audio mixer description " + description.string() +
                                 " is malformed: " + e.what());
    }
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    assert((!parent || FindGroup(parent->Name()) == parent) && "the parent belongs to another mixer");
    _groups.push_back(std::make_unique<AudioMixerGroup>(std::move(name), parent));
    return *_groups.back();
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    // A parameter name exposed again moves to the group given last.
    _parameters.insert_or_assign(std::move(parameter), &group);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : _groups) {
        // Among groups of the same name the first added is found.
        if (group->Name() == name) return group.get();
    }
    return nullptr;
}

void AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    Exposed(parameter).SetVolume(decibels);
    // Comes after the volume is stored, so that a callback reading it gets the new value.
    if (_changed) _changed();
}

float AudioMixer::GetFloat(std::string_view parameter) const { return Exposed(parameter).Volume(); }

float AudioMixer::DecibelsToGain(float decibels) {
    // 0 dB gives 1 and -20 dB gives 0.1. At -80 dB the formula would still give 0.0001, so the
    // floor returns an exact 0.
    return decibels <= SilenceDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

AudioMixerGroup& AudioMixer::Exposed(std::string_view parameter) const {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end())
        throw std::invalid_argument("the audio mixer exposes no parameter \"" + std::string(parameter) +
                                    "\"");
    return *it->second;
}

}  // namespace tb::audio
