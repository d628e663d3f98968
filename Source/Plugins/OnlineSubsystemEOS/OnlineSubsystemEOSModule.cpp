// The plug-in's module: registers "Epic" when the stand-in is enabled in the engine ini.

#include "Modules/ModuleManager.h"
#include "OnlineSubsystemEpic.h"
#include "OnlineSubsystemModule.h"

class FOnlineSubsystemEOSModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		if (FOnlineSubsystemEpic::IsEnabled())
		{
			// The factory reads the options when it is called, not at start-up, so each subsystem
			// it creates takes the settings of that moment.
			FOnlineSubsystemModule::Get().RegisterPlatformService(FName(TEXT("Epic")), [](FName) -> IOnlineSubsystemPtr {
				return MakeShared<FOnlineSubsystemEpic, ESPMode::ThreadSafe>(FOnlineSubsystemEpic::ReadOptions());
			});
			bRegistered = true;
		}
	}

	virtual void ShutdownModule() override
	{
		// Unregisters only what was registered, and only while the OnlineSubsystem module is still
		// loaded, since at shutdown it may already be gone.
		if (bRegistered && FModuleManager::Get().IsModuleLoaded(TEXT("OnlineSubsystem")))
		{
			FOnlineSubsystemModule::Get().UnregisterPlatformService(FName(TEXT("Epic")));
		}
	}

private:
	bool bRegistered = false;
};

IMPLEMENT_MODULE(FOnlineSubsystemEOSModule, OnlineSubsystemEOS)
