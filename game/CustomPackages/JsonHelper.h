#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Records and arrays of records as indented JSON text and files. T is any type nlohmann can convert
// (to_json/from_json found by ADL, or NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE). Nothing throws: a text
// that does not read logs one error naming where and what, and gives none or an empty list.
namespace JsonHelper
{

// Arrays travel inside an object, {"array": [...]}, so every document has an object at the top.
template <class T> struct Wrapper
{
    std::vector<T> array;
};

template <class T> void to_json(nlohmann::json& _Json, const Wrapper<T>& _Wrapper)
{
    // Records first: if one refuses, _Json has taken nothing it would have to give back.
    nlohmann::json records = _Wrapper.array;
    nlohmann::json object = nlohmann::json::object();
    object["array"] = std::move(records);
    _Json = std::move(object);
}

template <class T> void from_json(const nlohmann::json& _Json, Wrapper<T>& _Wrapper)
{
    _Json.at("array").get_to(_Wrapper.array);
}

namespace Detail
{
// Parses the whole text; logs why it is not JSON and gives none. _Source names the text in messages.
std::optional<nlohmann::json> Parse(const std::string& _Text, const std::string& _Source);
// Indented by 4; invalid UTF-8 in strings becomes U+FFFD rather than an error.
std::string Dump(const nlohmann::json& _Json);
// "Can't read JSON from <source> at <pointer> : <reason>" (no " at" for the top level).
void LogReadError(const std::string& _Source, const std::string& _Pointer, const std::string& _Reason);
void LogWriteError(const std::string& _Reason);
std::string ReasonOf(const char* _What);
std::string FileSource(const std::string& _filePath);
// The file's whole text; false when there is no such file (silently) or it cannot be read (logged).
bool ReadText(const std::string& _filePath, std::string& _Text);
bool WriteText(const std::string& _filePath, const std::string& _Text, bool _Append);

// Runs a conversion that nlohmann or a record's own from_json may throw from; gives the reason when
// it fails. Without exception support (a web build) nlohmann aborts instead, as everything else would.
template <class Fn> std::optional<std::string> Guard(Fn&& _Conversion)
{
#if defined(__cpp_exceptions)
    try
    {
        _Conversion();
    }
    catch (const std::exception& _Error)
    {
        return ReasonOf(_Error.what());
    }
    catch (...)
    {
        return std::string("unknown error");
    }
#else
    _Conversion();
#endif
    return std::nullopt;
}

template <class T>
std::optional<T> ToRecord(const nlohmann::json& _Json, const std::string& _Source,
                          const std::string& _Pointer)
{
    std::optional<T> record;
    if (std::optional<std::string> error = Guard([&] { record.emplace(_Json.template get<T>()); }))
    {
        LogReadError(_Source, _Pointer, *error);
        return std::nullopt;
    }
    return record;
}

template <class T>
std::optional<std::vector<T>> ToWrappedArray(const nlohmann::json& _Json, const std::string& _Source)
{
    if (!_Json.is_object())
    {
        LogReadError(_Source, "",
                     std::string("expected an object with the key \"array\", found ") + _Json.type_name());
        return std::nullopt;
    }
    const auto found = _Json.find("array");
    if (found == _Json.end())
    {
        LogReadError(_Source, "", "expected an object with the key \"array\", found an object without it");
        return std::nullopt;
    }
    if (!found->is_array())
    {
        LogReadError(_Source, "/array", std::string("expected an array, found ") + found->type_name());
        return std::nullopt;
    }
    std::vector<T> records;
    records.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i)
    {
        std::optional<T> record = ToRecord<T>((*found)[i], _Source, "/array/" + std::to_string(i));
        if (!record)
            return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

template <class T> std::optional<std::string> ToText(const T& _Value)
{
    // Into a finished value: converting in a constructor that then throws would leak what it had built.
    nlohmann::json json;
    if (std::optional<std::string> error = Guard([&] { nlohmann::adl_serializer<T>::to_json(json, _Value); }))
    {
        LogWriteError("the value can't be converted : " + *error);
        return std::nullopt;
    }
    return Dump(json);
}

template <class T> std::vector<T> ArrayFromText(const std::string& _Text, const std::string& _Source)
{
    std::optional<nlohmann::json> json = Parse(_Text, _Source);
    if (!json)
        return {};
    return ToWrappedArray<T>(*json, _Source).value_or(std::vector<T>{});
}
} // namespace Detail

// The indented text of {"array": [...]}; empty when a record cannot be converted (logged).
template <class T> std::string ToJsonArray(const std::vector<T>& array)
{
    return Detail::ToText(Wrapper<T>{array}).value_or(std::string());
}

// The records of a {"array": [...]} text.
template <class T> std::vector<T> FromJsonArrayWithWrapper(const std::string& json)
{
    return Detail::ArrayFromText<T>(json, "the text");
}

// The records of a bare JSON array text, read by wrapping it as { "array": <text>}.
template <class T> std::vector<T> FromJsonArray(const std::string& json)
{
    return Detail::ArrayFromText<T>("{ \"array\": " + json + "}", "the text wrapped as { \"array\": ... }");
}

// Writes the indented text of _item, replacing the file or, with append, after its end (no
// separator, so the file then holds two documents). False, logged, when it cannot be written.
template <class T> bool Save(const std::string& _filePath, const T& _item, bool append = false)
{
    std::optional<std::string> text = Detail::ToText(_item);
    return text && Detail::WriteText(_filePath, *text, append);
}

template <class T>
bool SaveArray(const std::string& _filePath, const std::vector<T>& _item, bool append = false)
{
    std::optional<std::string> text = Detail::ToText(Wrapper<T>{_item});
    return text && Detail::WriteText(_filePath, *text, append);
}

// None when the file does not exist (silently) or does not read as a T (logged).
template <class T> std::optional<T> Load(const std::string& _filePath)
{
    std::string text;
    if (!Detail::ReadText(_filePath, text))
        return std::nullopt;
    const std::string source = Detail::FileSource(_filePath);
    std::optional<nlohmann::json> json = Detail::Parse(text, source);
    if (!json)
        return std::nullopt;
    return Detail::ToRecord<T>(*json, source, "");
}

// The records of a file written by SaveArray; empty when it does not exist or does not read (logged).
template <class T> std::vector<T> LoadArray(const std::string& _filePath)
{
    std::string text;
    if (!Detail::ReadText(_filePath, text))
        return {};
    return Detail::ArrayFromText<T>(text, Detail::FileSource(_filePath));
}

} // namespace JsonHelper
