#include "AbilitySystemGlobals.h"

#include "GameplayCueManager.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogAbilitySystemGlobals, Log, All);

namespace AbilitySystemGlobalsPrivate
{
	const TCHAR* const GlobalsSection = TEXT("/Script/GameplayAbilities.AbilitySystemGlobals");
	UAbilitySystemGlobals* Globals = nullptr;

	FGameplayTag FailureTag(const FString& Name)
	{
		return Name.IsEmpty() ? FGameplayTag() : FGameplayTag::RequestGameplayTag(FName(Name));
	}
}

UAbilitySystemGlobals& UAbilitySystemGlobals::Get()
{
	using namespace AbilitySystemGlobalsPrivate;
	if (Globals == nullptr)
	{
		Globals = NewObject<UAbilitySystemGlobals>(GetTransientPackage(), UAbilitySystemGlobals::StaticClass(), TEXT("AbilitySystemGlobals"));
		Globals->AddToRoot();
		Globals->InitGlobalData();
	}
	return *Globals;
}

void UAbilitySystemGlobals::InitGlobalData()
{
	using namespace AbilitySystemGlobalsPrivate;
	if (GConfig != nullptr)
	{
		GConfig->GetString(GlobalsSection, TEXT("ActivateFailCooldownName"), ActivateFailCooldownName, GGameIni);
		GConfig->GetString(GlobalsSection, TEXT("ActivateFailCostName"), ActivateFailCostName, GGameIni);
		GConfig->GetString(GlobalsSection, TEXT("ActivateFailTagsBlockedName"), ActivateFailTagsBlockedName, GGameIni);
		GConfig->GetString(GlobalsSection, TEXT("ActivateFailTagsMissingName"), ActivateFailTagsMissingName, GGameIni);
		GConfig->GetString(GlobalsSection, TEXT("ActivateFailNetworkingName"), ActivateFailNetworkingName, GGameIni);
		GConfig->GetString(GlobalsSection, TEXT("GlobalGameplayCueManagerClass"), GlobalGameplayCueManagerClass, GGameIni);
	}
	ActivateFailCooldownTag = FailureTag(ActivateFailCooldownName);
	ActivateFailCostTag = FailureTag(ActivateFailCostName);
	ActivateFailTagsBlockedTag = FailureTag(ActivateFailTagsBlockedName);
	ActivateFailTagsMissingTag = FailureTag(ActivateFailTagsMissingName);
	ActivateFailNetworkingTag = FailureTag(ActivateFailNetworkingName);
	GlobalGameplayCueManager = nullptr;
}

UGameplayCueManager* UAbilitySystemGlobals::GetGameplayCueManager()
{
	if (GlobalGameplayCueManager == nullptr)
	{
		UClass* ManagerClass = UGameplayCueManager::StaticClass();
		if (!GlobalGameplayCueManagerClass.IsEmpty())
		{
			UClass* Configured = StaticLoadClass(UGameplayCueManager::StaticClass(), nullptr, *GlobalGameplayCueManagerClass);
			if (Configured != nullptr && Configured->IsChildOf(UGameplayCueManager::StaticClass()))
			{
				ManagerClass = Configured;
			}
			else
			{
				UE_LOG(LogAbilitySystemGlobals, Error, TEXT("GlobalGameplayCueManagerClass %s is not a gameplay cue manager class; the default manager is used"), *GlobalGameplayCueManagerClass);
			}
		}
		GlobalGameplayCueManager = NewObject<UGameplayCueManager>(this, ManagerClass, TEXT("GameplayCueManager"));
	}
	return GlobalGameplayCueManager;
}
