/*
 * Reads the company name, project name and version from the game configuration at construction;
 * without GConfig the version stays 1.0.0.0.
 */
#include "GeneralProjectSettings.h"

#include "Misc/ConfigCacheIni.h"

UGeneralProjectSettings::UGeneralProjectSettings()
	: ProjectVersion(TEXT("1.0.0.0"))
{
	if (GConfig)
	{
		const TCHAR* const Section = TEXT("/Script/Engine.GeneralProjectSettings");
		GConfig->GetString(Section, TEXT("CompanyName"), CompanyName, GGameIni);
		GConfig->GetString(Section, TEXT("ProjectName"), ProjectName, GGameIni);
		GConfig->GetString(Section, TEXT("ProjectVersion"), ProjectVersion, GGameIni);
	}
}
