#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameMode.h"
#include "ZRNScreenWidget.h"
#include "AudioTestTypes.generated.h"

// The game's controller, state and player character.
UCLASS()
class AAudioTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AAudioTestGameMode();
};

// A screen whose name is the main menu's.
UCLASS()
class UMainMenu : public UZRNScreenWidget
{
	GENERATED_BODY()
};

// Writes down what the audio manager's output delegates announce.
UCLASS()
class UAudioOutputListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HeadphonesRemoved() { ++NumHeadphonesRemoved; }
	UFUNCTION()
	void SystemNotified(int32 AudioOutputSystemIndex) { LastNotified = AudioOutputSystemIndex; }
	UFUNCTION()
	void ChannelsChanged(int32 AudioOutputSystemIndex) { Channels.Add(AudioOutputSystemIndex); }

	int32 NumHeadphonesRemoved = 0;
	int32 LastNotified = -1;
	TArray<int32> Channels;
};
