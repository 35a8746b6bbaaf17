#pragma once
// Builds an installer: a copy of the instwiz program with the payload of a manifest behind it.
//
// Manifest lines, "#" starting a comment:
//   product=<header string 1>   folder=<2>   version=<3>   title=<6>
//   source;target;service;flags
// A source is a file or a folder (then every file below it, under the target folder); relative
// sources stand beside the manifest. Each entry's time is its file's modification time.

#include <string>

bool PackFromManifest(const std::string& instwizProgram, const std::string& manifest, const std::string& output,
                      std::string& error);
