#pragma once

#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "AkComponent.h"
#include "AudioTestTypes.h"
#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/MusicSelection.h"
#include "Game/Player/PlayerCharacter.h"
#include "World/GameWorldTest.h"
#include "ZRNScreenBlueprintLibrary.h"

// A map booted as a single room, and one booted as the shelter.
inline const TCHAR* const SingleRoomMap = TEXT("AudioSingleRoom");
inline const TCHAR* const ShelterMap = TEXT("Shelter_Audio");

// One world with the game's controller and player character, its audio manager spawned once
// play has begun, and the recording sound engine.
class FAudioManagerTest : public FGameWorldTest
{
protected:
	virtual void SetUp() override {}
	virtual void TearDown() override
	{
		ReleaseLoadingScreen();
		FGameWorldTest::TearDown();
	}

	static void ReleaseLoadingScreen()
	{
		while (UZRNScreenBlueprintLibrary::IsLoadingScreenLocked())
		{
			UZRNScreenBlueprintLibrary::UnlockLoadingScreen();
		}
	}
	virtual UClass* GameModeClass() const override { return AAudioTestGameMode::StaticClass(); }
	virtual const TCHAR* MapName() const override { return Map; }
	virtual UClass* GameInstanceClass() const override { return InstanceClass; }

	void Start(const TCHAR* InMap = SingleRoomMap, UClass* ManagerClass = AAudioManager::StaticClass())
	{
		Map = InMap;
		StartWorld();
		Manager = Cast<AAudioManager>(World->SpawnActor(ManagerClass));
		ASSERT_NE(Manager, nullptr);
		Character = Cast<APlayerCharacter>(Host->GetPawn());
		ASSERT_NE(Character, nullptr);
		Manager->AddPlayer(Character);
	}

	// An event asset of the name; each call makes a new one (its own outer keeps the name free).
	UAkAudioEvent* Event(const TCHAR* Name) const { return NewObject<UAkAudioEvent>(NewObject<UAkAudioEvent>(World), Name); }

	UMusicSelection* Selection(const TCHAR* Switch, EMusicLayer Layer) const
	{
		UMusicSelection* Music = NewObject<UMusicSelection>(World);
		Music->SwitchName = Switch;
		Music->Layer = Layer;
		return Music;
	}

	int32 Posts(const TCHAR* Name) const
	{
		const TRecordedCalls<FAkPostedEvent>& Posted = UAkAudioRecorder::Get(World)->GetPostedEvents();
		int32 Count = 0;
		for (int32 Index = 0; Index < Posted.Num(); ++Index)
		{
			Count += Posted[Index].EventName == Name ? 1 : 0;
		}
		return Count;
	}

	static int32 ComponentCalls(const UAkComponent* Component, EAkComponentCallKind Kind, const FString& Name)
	{
		int32 Count = 0;
		for (int32 Index = 0; Index < Component->GetCalls().Num(); ++Index)
		{
			Count += Component->GetCalls()[Index].Kind == Kind && Component->GetCalls()[Index].Name == Name ? 1 : 0;
		}
		return Count;
	}

	// The four layers with their content's groups.
	void UseMusicGroups()
	{
		const TCHAR* Groups[] = {TEXT("Music_Background"), TEXT("Music_Combat"), TEXT("Music_Feedback"), TEXT("Music_Menu")};
		ASSERT_EQ(Manager->MusicStacks.Num(), 4);
		for (int32 Layer = 0; Layer < 4; ++Layer)
		{
			Manager->MusicStacks[Layer].SwitchGroup = Groups[Layer];
		}
	}

	const TCHAR* Map = SingleRoomMap;
	UClass* InstanceClass = UGameInstance::StaticClass();
	AAudioManager* Manager = nullptr;
	APlayerCharacter* Character = nullptr;
};
