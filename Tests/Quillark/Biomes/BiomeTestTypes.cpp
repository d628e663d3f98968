/*
 * Gives the tests a game mode and a game instance without the game's start-up, a recorder that
 * turns delegate broadcasts into strings, and cinematic types that note the calls they receive. A
 * test calls Watch before it acts; the handlers then append to the one Events array, so broadcasts
 * of several watched objects keep their relative order. The cinematic types write to a string
 * array they only point to and never create or free, and a null pointer there switches the logging
 * off.
 */
#include "BiomeTestTypes.h"

#include "Game/Cinematics/CinematicsManager.h"

#include "Game/Biomes/HouseManager.h"
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"

ABiomeTestGameMode::ABiomeTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

void UBiomeTestGameInstance::Init()
{
	// The qualified call goes to the engine's class and so passes over UCorvainGameInstance::Init.
	// What the tests reach through the instance therefore has to be made by hand below.
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
	// Not initialised: it is there for its challenge manager.
	SocialManager = NewObject<UCorvainSocialManager>(this);
	CinematicsManager = NewObject<UCinematicsManager>(this);
}

UCorvainSocialManager* UBiomeTestGameInstance::MakeSocialManager()
{
	// Replaces the manager made in Init. A pointer taken before this call is no longer the
	// instance's manager, so a test has to drive the returned one.
	SocialManager = NewObject<UCorvainSocialManager>(this);
	return SocialManager;
}

void UBiomeEventRecorder::Watch(UBiomeManager* Manager)
{
	// Dynamic delegates bind by function name, which is why the handlers are UFUNCTIONs. Watch an
	// object once per recorder, as AddDynamic does not accept the same binding twice.
	Manager->OnBiomeChanged.AddDynamic(this, &UBiomeEventRecorder::OnBiomeChanged);
	Manager->OnBiomeStateChanged.AddDynamic(this, &UBiomeEventRecorder::OnBiomeStateChanged);
}

void UBiomeEventRecorder::Watch(UHouseManager* House)
{
	House->OnCountdownActiveChanged.AddDynamic(this, &UBiomeEventRecorder::OnHouseCountdownActiveChanged);
	House->OnCountdownExpired.AddDynamic(this, &UBiomeEventRecorder::OnHouseCountdownExpired);
}

void UBiomeEventRecorder::Watch(UBiomeBootEnvironment* Environment)
{
	Environment->OnBootLayersStreamingStateChanged.AddDynamic(this, &UBiomeEventRecorder::OnStreamingStateChanged);
}

void UBiomeEventRecorder::OnBiomeChanged(EBiome NewBiome)
{
	Events.Add(TEXT("Changed ") + UBiomeManager::GetBiomeNameStringFromId(NewBiome));
}

void UBiomeEventRecorder::OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	Events.Add(FString::Printf(TEXT("State %s %s"), *UBiomeManager::GetBiomeNameStringFromId(Biome),
		*StaticEnum<EBiomeState>()->GetNameStringByValue((int64)NewBiomeState)));
}

void UBiomeEventRecorder::OnStreamingStateChanged(UBiomeBootEnvironment* Environment, EStreamingAspect Aspect, EStreamingAspectState OldState, EStreamingAspectState NewState)
{
	const UEnum* States = StaticEnum<EStreamingAspectState>();
	// Any aspect other than Load is written as Visibility.
	Events.Add(FString::Printf(TEXT("%s %s>%s"), Aspect == EStreamingAspect::Load ? TEXT("Load") : TEXT("Visibility"),
		*States->GetNameStringByValue((int64)OldState), *States->GetNameStringByValue((int64)NewState)));
}

ACinematicTestSequenceActor::ACinematicTestSequenceActor()
{
	// The pointer need not be kept: the actor owns its default subobject, and a lookup by
	// component class finds it.
	CreateDefaultSubobject<UCinematicTestSequence>(TEXT("Sequence"));
}

void UCinematicTestFeature::StartCinematic_Implementation()
{
	if (bLockStartFadeIn)
	{
		Cast<ACinematicActor>(GetOwner())->LockStartFadeIn();
	}
	// The log is reached through the owner, so a feature on any other kind of actor records
	// nothing.
	if (const ACinematicTestActor* Cinematic = Cast<ACinematicTestActor>(GetOwner()); Cinematic != nullptr && Cinematic->Log != nullptr)
	{
		Cinematic->Log->Add(FString::Printf(TEXT("start %s"), *GetName()));
	}
}

void UCinematicTestFeature::CannotStartCinematic_Implementation(APlayerController* InPlayerController, AActor* InInitiatorActor)
{
	if (const ACinematicTestActor* Cinematic = Cast<ACinematicTestActor>(GetOwner()); Cinematic != nullptr && Cinematic->Log != nullptr)
	{
		Cinematic->Log->Add(FString::Printf(TEXT("cannot %s"), *GetName()));
	}
}

void ACinematicTestObject::StartCinematic_Implementation(ACinematicActor* Cinematic)
{
	if (Log != nullptr)
	{
		Log->Add(FString::Printf(TEXT("told %s"), *Cinematic->GetName()));
	}
}
