// The player record as a save-file stream: conversion to and from the stream's value tree, and the bounded read.
#pragma once

#include "engine/nrbf/reader.h"
#include "engine/nrbf/value.h"
#include "foundation/profile/player_data.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace foundation {

/// The class of the save file's root object.
inline constexpr std::string_view kPlayerDataClass = "Profile.PlayerData";
/// The library that the record classes are written under.
inline constexpr std::string_view kPlayerDataLibrary =
    "GameData, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The record as a value tree: every member, in file order, with the class, member and collection forms of the file.
engine::nrbf::ObjectPtr PlayerDataToTree(const PlayerData& data);
/// The record held by a value tree. Members missing from an older file keep their defaults and unknown members are
/// ignored; a root of another class or a member of the wrong form throws engine::nrbf::FormatError.
PlayerData PlayerDataFromTree(const engine::nrbf::Value& root);

/// What a save file may hold: the record's classes and their collections, within limits that fit a player record.
const engine::nrbf::ReadOptions& PlayerDataReadOptions();
/// The whole save file for a record.
std::vector<std::byte> EncodePlayerData(const PlayerData& data);
/// The record of a save file. Throws engine::nrbf::FormatError for any file that is not a readable record.
PlayerData DecodePlayerData(std::span<const std::byte> stream);

}  // namespace foundation
