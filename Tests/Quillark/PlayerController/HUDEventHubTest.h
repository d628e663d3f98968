#pragma once

// The HUD event hub of a host's local player, with a logger listening from before the first
// possession that records what a widget would hear, one "<delegate> <values>" line per event.
#include "ControllerWorldTest.h"

#include "Game/Components/HealthComponent.h"
#include "Game/Debug/HUDEventLogger.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

// The lines as a failure shows them.
inline void PrintTo(const TArray<FString>& Lines, std::ostream* Out)
{
	*Out << "[" << TCHAR_TO_UTF8(*FString::Join(Lines, TEXT(" | "))) << "]";
}

namespace HUDEventHubTesting
{
	// Calls a relay by name as its source would, for sources the test world lacks.
	template <typename... ArgTypes>
	void CallRelay(UObject* Hub, const TCHAR* Relay, ArgTypes... Args)
	{
		TDynamicDelegate<void(ArgTypes...)> Call;
		Call.BindUFunction(Hub, FName(Relay));
		Call.Execute(Args...);
	}

	// The host's controller and its hub, a logger listening from before the first possession, and
	// the player character it then possesses.
	class FHUDEventHubTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(true);
			Hub = Controller->GetHUDInfo();
			ASSERT_NE(Hub, nullptr);
			Logger = NewObject<UHUDEventLogger>(GetTransientPackage());
			Logger->AddToRoot();
			Logger->bWriteLog = false;
			ASSERT_TRUE(Logger->Listen(Hub));
			Character = SpawnPlayer();
			Controller->Possess(Character);
			Health = Character->GetHealthComponent();
		}

		virtual void TearDown() override
		{
			Logger->StopListening();
			Logger->RemoveFromRoot();
			FControllerWorldTest::TearDown();
		}

		virtual UClass* GameModeClass() const override { return APlayerStateControllerTestGameMode::StaticClass(); }

		APlayerCharacter* SpawnPlayer() { return World->SpawnActor<APlayerCharacter>(); }

		// The lines since the last call.
		TArray<FString> Take()
		{
			TArray<FString> Lines = Logger->Lines.ToArray();
			Logger->Lines.Empty();
			return Lines;
		}

		// The lines since the last call of one delegate.
		TArray<FString> Take(const TCHAR* Delegate)
		{
			TArray<FString> Lines = Take();
			Lines.RemoveAll([Delegate](const FString& Line) { return Line != Delegate && !Line.StartsWith(FString(Delegate) + TEXT(" ")); });
			return Lines;
		}

		void SetHealth(UHealthComponent* Component, float Value, float Max)
		{
			Component->Health = Value;
			Component->AdjustedMaxHealth = Max;
		}

		UPlayerHUDInfo* Hub = nullptr;
		UHUDEventLogger* Logger = nullptr;
		APlayerCharacter* Character = nullptr;
		UHealthComponent* Health = nullptr;
	};
}

using HUDEventHubTesting::CallRelay;
using HUDEventHubTesting::FHUDEventHubTest;
