#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Templates/SharedPointer.h"

class IAnalyticsProvider;

// The "Analytics" module: hands out the provider the engine configuration names
// ("[Analytics] ProviderModuleName" of the engine ini; "AnalyticsRecording" is the one this
// engine build has), or none when analytics is not configured.
class ANALYTICS_API FAnalytics : public IModuleInterface
{
public:
	// Loads the module on first use.
	static FAnalytics& Get();

	TSharedPtr<IAnalyticsProvider> GetDefaultConfiguredProvider();

	// Replaces the configured provider (null: none) until ResetDefaultConfiguredProvider.
	void SetDefaultConfiguredProvider(TSharedPtr<IAnalyticsProvider> Provider);
	// Forgets the provider so the next request reads the configuration again.
	void ResetDefaultConfiguredProvider();

	virtual void ShutdownModule() override;

private:
	TSharedPtr<IAnalyticsProvider> CreateConfiguredProvider() const;

	TSharedPtr<IAnalyticsProvider> DefaultProvider;
	bool bDefaultProviderChosen = false;
};
