#include "GameFramework/GameUserSettings.h"

#include "Misc/ConfigCacheIni.h"

namespace
{
const TCHAR* const GameUserSettingsSection = TEXT("/Script/Engine.GameUserSettings");
}

void UGameUserSettings::LoadSettings(bool bForceReload)
{
	if (!GConfig)
	{
		return;
	}
	GConfig->GetInt(GameUserSettingsSection, TEXT("DesktopResolutionSizeX"), DesktopResolutionSizeX, GGameUserSettingsIni);
	GConfig->GetInt(GameUserSettingsSection, TEXT("DesktopResolutionSizeY"), DesktopResolutionSizeY, GGameUserSettingsIni);
	GConfig->GetFloat(GameUserSettingsSection, TEXT("DisplayRefreshRate"), DisplayRefreshRate, GGameUserSettingsIni);
	GConfig->GetBool(GameUserSettingsSection, TEXT("bSupportsHDRDisplayOutput"), bSupportsHDRDisplayOutput, GGameUserSettingsIni);
	GConfig->GetBool(GameUserSettingsSection, TEXT("bSyncFrameRateLimitOnBoot"), bSyncFrameRateLimitOnBoot, GGameUserSettingsIni);
}

void UGameUserSettings::SaveSettings()
{
	++SaveCount;
	if (!GConfig)
	{
		return;
	}
	GConfig->SetInt(GameUserSettingsSection, TEXT("DesktopResolutionSizeX"), DesktopResolutionSizeX, GGameUserSettingsIni);
	GConfig->SetInt(GameUserSettingsSection, TEXT("DesktopResolutionSizeY"), DesktopResolutionSizeY, GGameUserSettingsIni);
	GConfig->SetFloat(GameUserSettingsSection, TEXT("DisplayRefreshRate"), DisplayRefreshRate, GGameUserSettingsIni);
	GConfig->SetBool(GameUserSettingsSection, TEXT("bSupportsHDRDisplayOutput"), bSupportsHDRDisplayOutput, GGameUserSettingsIni);
	GConfig->SetBool(GameUserSettingsSection, TEXT("bSyncFrameRateLimitOnBoot"), bSyncFrameRateLimitOnBoot, GGameUserSettingsIni);
	GConfig->Flush(false, GGameUserSettingsIni);
}
