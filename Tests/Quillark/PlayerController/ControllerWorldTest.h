#pragma once

#include "AkAudioRecorder.h"
#include "CoreMinimal.h"
#include "CorvainSaveGame.h"
#include "GameFramework/PlayerInput.h"
#include "PlayerControllerTestTypes.h"
#include "World/GameWorldTest.h"

// The debug bindings a player input starts with: one on the key network clients lose, one not.
inline void SetDefaultDebugBindings()
{
	UPlayerInput* Default = GetMutableDefault<UPlayerInput>();
	Default->DebugExecBindings.Reset();
	FKeyBind Bind;
	Bind.Key = FKey(TEXT("F10"));
	Bind.Command = TEXT("DebugTenCommand");
	Default->DebugExecBindings.Add(Bind);
	Bind.Key = FKey(TEXT("F9"));
	Bind.Command = TEXT("DebugNineCommand");
	Default->DebugExecBindings.Add(Bind);
}

// How often the sound engine was asked to post the event in the world.
inline int32 CountPostedEvents(UWorld* World, const TCHAR* EventName)
{
	const UAkAudioRecorder* Recorder = UAkAudioRecorder::Get(World);
	int32 Count = 0;
	for (int32 Index = 0; Index < Recorder->GetPostedEvents().Num(); ++Index)
	{
		Count += Recorder->GetPostedEvents()[Index].EventName == EventName ? 1 : 0;
	}
	return Count;
}

// A standalone game world with the game's controller for a local player; with or without a
// save game (the game instance's).
class FControllerWorldTest : public FGameWorldTest
{
protected:
	// Each test starts its world itself, with or without a save game.
	virtual void SetUp() override {}

	void StartWorld(bool bWithSaveGame)
	{
		bSaveGame = bWithSaveGame;
		SetDefaultDebugBindings();
		FGameWorldTest::StartWorld();
		Controller = Cast<ACorvainPlayerController>(Host);
		ASSERT_NE(Controller, nullptr);
	}

	virtual void TearDown() override
	{
		GetMutableDefault<UPlayerInput>()->DebugExecBindings.Reset();
		FGameWorldTest::TearDown();
	}

	virtual UClass* GameInstanceClass() const override
	{
		return bSaveGame ? UControllerTestGameInstance::StaticClass() : UGameInstance::StaticClass();
	}
	virtual UClass* GameModeClass() const override { return AControllerTestGameMode::StaticClass(); }
	virtual const TCHAR* MapName() const override { return TEXT("ControllerMap"); }

	UCorvainSaveGame* SaveGame() const { return UCorvainSaveGame::Get(World); }

	bool bSaveGame = false;
	ACorvainPlayerController* Controller = nullptr;
};
