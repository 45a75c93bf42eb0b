#pragma once
// The application's identity, as the platform and the crash reports know it.
namespace GameInfo {
inline constexpr const char* COMPANY = "Brenvarra";
inline constexpr const char* FILE_NAME = "Quorveld";
inline constexpr const char* PACKAGE_ID = "com.orvannick.deity.deity";
inline constexpr const char* VERSION = "1.1.5";
inline constexpr const char* TITLE = "Quorveld";
const char* versionLine();
} // namespace GameInfo
