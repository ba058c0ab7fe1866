/*
 * Lets scene fields refer to clips and mixer groups by key or name instead of holding their data.
 * Read checks the shape strictly, extra members included, then asks the shared lookup, so fields
 * that name the same group get the same object. Copy shares the pointer too.
 */
#pragma once
// Scene-file fields of sound: an audio clip as {"asset": key} (loaded through AudioClip::Load)
// and a mixer group as {"mixerGroup": name}; null for none. Include this where a component
// type with such fields is registered.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Fields.h"

namespace Engine {

template <>
struct FieldCodec<AudioClipPtr> {
    static const char* Kind() { return "audio clip reference"; }
    static void Read(const Json& j, AudioClipPtr& out, FieldReadContext&) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
            FieldDetail::Mismatch("an audio clip reference {\"asset\": key} or null", j);
        std::string key = j["asset"].get<std::string>();
        // Checked before the lookup, because Load caches a clip even for a key that finds no file.
        FieldDetail::CheckKey(key, "asset");
        out = AudioClip::Load(key);
    }
    static Json Write(const AudioClipPtr& v, FieldWriteContext&) {
        // A clip made in code has no key to load it by, so it is written as null and does not
        // survive saving.
        return v && !v->key.empty() ? Json{{"asset", v->key}} : Json(nullptr);
    }
    static void Copy(const AudioClipPtr& s, AudioClipPtr& t, FieldCopyContext&) { t = s; }
};

template <>
struct FieldCodec<AudioMixerGroupPtr> {
    static const char* Kind() { return "mixer group reference"; }
    static void Read(const Json& j, AudioMixerGroupPtr& out, FieldReadContext&) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_object() || j.size() != 1 || !j.contains("mixerGroup") || !j["mixerGroup"].is_string() ||
            j["mixerGroup"].get<std::string>().empty())
            FieldDetail::Mismatch("a mixer group reference {\"mixerGroup\": name} or null", j);
        out = AudioMixerGroup::Get(j["mixerGroup"].get<std::string>());
    }
    static Json Write(const AudioMixerGroupPtr& v, FieldWriteContext&) {
        // The name alone is written; the group's volume and mute are not part of the scene.
        return v ? Json{{"mixerGroup", v->name}} : Json(nullptr);
    }
    static void Copy(const AudioMixerGroupPtr& s, AudioMixerGroupPtr& t, FieldCopyContext&) { t = s; }
};

}  // namespace Engine
