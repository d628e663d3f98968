#include "CoreMinimal.h"
#include "Game/Social/SocialTweakables.h"
#include "HAL/IConsoleManager.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

TEST(SocialTweakables, EveryTuningValueIsRegisteredWithItsTypeAndDefault)
{
	struct FCase
	{
		const TCHAR* Name;
		EZRNTweakableType Type;
		float Default;
	};
	const FCase Cases[] = {
		{TEXT("corvain__social__time_between_server_config_retrieval"), EZRNTweakableType::Float, 3600.0f},
		{TEXT("corvain__social__enable_server_config_auto_refresh"), EZRNTweakableType::Bool, 1.0f},
		{TEXT("corvain__social__oldest_supported_server_config_version"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__tasks__max_active_tasks"), EZRNTweakableType::Int, 8.0f},
		{TEXT("corvain__social__tasks__retry_timeout_duration"), EZRNTweakableType::Float, 5.0f},
		{TEXT("corvain__social__tasks__time_between_connection_checks"), EZRNTweakableType::Float, 30.0f},
		{TEXT("corvain__social__tasks__creating_match_max_failures"), EZRNTweakableType::Int, 5.0f},
		{TEXT("corvain__social__client_authority"), EZRNTweakableType::Bool, 1.0f},
		{TEXT("corvain__social__clarity__min_clarity"), EZRNTweakableType::Float, 0.0f},
		{TEXT("corvain__social__clarity__max_clarity"), EZRNTweakableType::Float, 99.0f},
		{TEXT("corvain__social__pedestals__cycle_length"), EZRNTweakableType::Float, 10000.0f},
		{TEXT("corvain__social__pedestals__enable"), EZRNTweakableType::Bool, 1.0f},
		{TEXT("corvain__social__pedestals__active_refresh_interval"), EZRNTweakableType::Float, 20.0f},
		{TEXT("corvain__social__pedestals__do_not_take_resources"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__pedestals__give_quantity"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__pedestals__give_shards_quantity"), EZRNTweakableType::Float, 300.0f},
		{TEXT("corvain__social__pedestals__give_clarity_quantity"), EZRNTweakableType::Float, 5.0f},
		{TEXT("corvain__social__pedestals__take_quantity"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__pedestals__take_shards_quantity"), EZRNTweakableType::Float, 100.0f},
		{TEXT("corvain__social__pedestals__take_clarity_quantity"), EZRNTweakableType::Float, -10.0f},
		{TEXT("corvain__social__pedestals__log_csv_values"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__matchmaking__auto_connect_to_localhost"), EZRNTweakableType::Bool, 1.0f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Case.Name);
		ASSERT_NE(Tweakable, nullptr);
		EXPECT_EQ(Tweakable->Type, Case.Type);
		EXPECT_EQ(Tweakable->RangeMin, -1000.0f);
		EXPECT_EQ(Tweakable->RangeMax, 1000.0f);
		float Default = 0.0f;
		switch (Case.Type)
		{
		case EZRNTweakableType::Bool: Default = *static_cast<const bool*>(Tweakable->DefaultValue) ? 1.0f : 0.0f; break;
		case EZRNTweakableType::Int: Default = static_cast<float>(*static_cast<const int32*>(Tweakable->DefaultValue)); break;
		default: Default = *static_cast<const float*>(Tweakable->DefaultValue); break;
		}
		EXPECT_EQ(Default, Case.Default);
	}
}

TEST(SocialTweakables, TheMultiplayerSwitches)
{
	const TCHAR* Names[] = {TEXT("Corvain.Multiplayer.EndMultiplayerOnAct1End"), TEXT("Corvain.Multiplayer.EndMultiplayerOnAct2End")};
	const TCHAR* Acts[] = {TEXT("CI."), TEXT("UR.")};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Names[Index]);
		ASSERT_NE(Variable, nullptr) << Names[Index];
		EXPECT_TRUE(Variable->GetBool());
		EXPECT_EQ(FString(Variable->GetHelp()),
			FString(TEXT("Whether to drop the players back into their own single player games after finished ")) + Acts[Index]);
	}
	EXPECT_EQ(SocialTweakables::NAME_FirstPlay, FName(TEXT("FirstPlay")));
}
