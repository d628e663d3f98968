/*
 * Looks each setting up in the engine ini at the moment it is asked for, and yields an empty
 * string when the key or the config system is absent.
 */
#include "NimbrelSettings.h"

#include "Misc/ConfigCacheIni.h"

namespace
{
FString ReadSetting(const TCHAR* Key)
{
	FString Value;
	if (GConfig != nullptr)
	{
		GConfig->GetString(Nimbrel::FNimbrelSettings::Section, Key, Value, GEngineIni);
	}
	return Value;
}
}

namespace Nimbrel
{
const TCHAR* const FNimbrelSettings::Section = TEXT("Nimbrel");

FString FNimbrelSettings::GetServiceBaseUrl()
{
	return ReadSetting(TEXT("ServiceBaseUrl"));
}

FString FNimbrelSettings::GetAnonymousBearerToken()
{
	return ReadSetting(TEXT("AnonymousBearerToken"));
}
}
