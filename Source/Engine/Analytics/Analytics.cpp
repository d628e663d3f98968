/*
 * Picks the analytics provider on first request and shares that one instance with later callers. A
 * flag beside the pointer marks the choice as made, so a null result is remembered too and the
 * configuration is not read again until a reset.
 */
#include "Analytics.h"

#include "AnalyticsProviderRecording.h"
#include "Misc/ConfigCacheIni.h"
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FAnalytics, Analytics)

FAnalytics& FAnalytics::Get()
{
	return FModuleManager::LoadModuleChecked<FAnalytics>(TEXT("Analytics"));
}

TSharedPtr<IAnalyticsProvider> FAnalytics::GetDefaultConfiguredProvider()
{
	if (!bDefaultProviderChosen)
	{
		DefaultProvider = CreateConfiguredProvider();
		bDefaultProviderChosen = true;
	}
	return DefaultProvider;
}

void FAnalytics::SetDefaultConfiguredProvider(TSharedPtr<IAnalyticsProvider> Provider)
{
	DefaultProvider = Provider;
	bDefaultProviderChosen = true;
}

void FAnalytics::ResetDefaultConfiguredProvider()
{
	DefaultProvider.Reset();
	bDefaultProviderChosen = false;
}

void FAnalytics::ShutdownModule()
{
	ResetDefaultConfiguredProvider();
}

TSharedPtr<IAnalyticsProvider> FAnalytics::CreateConfiguredProvider() const
{
	FString ProviderName;
	// A missing config, key or match gives null, so callers must be ready for no provider.
	if (GConfig && GConfig->GetString(TEXT("Analytics"), TEXT("ProviderModuleName"), ProviderName, GEngineIni)
		&& ProviderName.Equals(TEXT("AnalyticsRecording"), ESearchCase::IgnoreCase))
	{
		return MakeShared<FAnalyticsProviderRecording>();
	}
	return nullptr;
}
