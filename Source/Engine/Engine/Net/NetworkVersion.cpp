/*
 * Joins project name, project version and protocol version into text and hashes it.
 */
#include "Net/NetworkVersion.h"

#include "Engine/NetDriver.h"
#include "GeneralProjectSettings.h"
#include "Misc/App.h"
#include "Misc/Crc.h"

FString FNetworkVersion::GetVersionText()
{
	return FString::Printf(TEXT("%s %s %u"), FApp::GetProjectName(), *GetDefault<UGeneralProjectSettings>()->ProjectVersion, UNetDriver::ProtocolVersion);
}

uint32 FNetworkVersion::GetLocalNetworkVersion()
{
	// Computed on the first call, so a project version changed later has no effect.
	static const uint32 Version = [] {
		const FString Text = GetVersionText();
		return FCrc::MemCrc32(TCHAR_TO_UTF8(*Text), Text.Len());
	}();
	return Version;
}
