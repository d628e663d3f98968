#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/ParticleAudioComponent.h"
#include "GameFramework/GameMode.h"
#include "ZRNScreenWidget.h"
#include "AudioTestTypes.generated.h"

class UAkComponent;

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

// A game instance with a save game and nothing else of the game's start-up.
UCLASS()
class UAudioTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
	void UseSocialManager(UCorvainSocialManager* Manager) { SocialManager = Manager; }
};

// An audio manager whose content answers the language request with AnsweredCode.
UCLASS()
class AAudioTestLanguageManager : public AAudioManager
{
	GENERATED_BODY()

public:
	// The request is content's to implement: this class implements it as content would, by
	// overriding its script body, and writes down the codes asked for.
	static void ImplementEvents();

	TArray<FString> Requested;
	FString AnsweredCode;
};

// A particle sound whose swap event content implements: it writes down the emitters that changed
// particle.
UCLASS()
class UParticleAudioTestComponent : public UParticleAudioComponent
{
	GENERATED_BODY()

public:
	static void ImplementEvents();

	TArray<UAkComponent*> Swapped;
};
