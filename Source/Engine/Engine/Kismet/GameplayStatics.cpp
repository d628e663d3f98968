/*
 * Answers questions about a running game and acts on it for callers that hold just some object of
 * that game. Calls that need a world first resolve the context object through WorldOf, and a
 * missing world ends in a neutral result such as null, zero, false or an empty array instead of an
 * error. The player lookups build on one another, from controller to pawn to character. Option
 * strings go through a small parser in which GrabOption cuts off one pair, GetKeyValue splits it
 * and FindOption loops over both. The spawn functions create components owned by the world
 * settings actor and configure them before registering them. No state is kept here between calls.
 */
#include "Kismet/GameplayStatics.h"

#include "Components/DecalComponent.h"

#include "Engine/Engine.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"

namespace
{
	// With an engine, the lookup logs a context object that leads to no world and returns null.
	// Before GEngine exists, the object is asked directly, and a null object gives null. Callers
	// must therefore test the result.
	UWorld* WorldOf(const UObject* WorldContextObject)
	{
		return GEngine != nullptr ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
			: (WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr);
	}
}

UGameplayStatics::UGameplayStatics() = default;

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World != nullptr ? World->GetGameInstance() : nullptr;
}

// Null on a network client as well as without a world, because the game mode exists only where the
// game has authority.
AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World != nullptr ? World->GetAuthGameMode() : nullptr;
}

AGameStateBase* UGameplayStatics::GetGameState(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World != nullptr ? World->GetGameState() : nullptr;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return nullptr;
	}
	int32 Index = 0;
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* PlayerController = It->Get();
		// The null test comes first so that an empty entry does not use up an index. With entries
		// null, A, B and PlayerIndex 1, A is compared as 0 and B as 1, so B is returned. An index
		// that is negative or too large matches nothing and ends in null.
		if (PlayerController != nullptr && Index++ == PlayerIndex)
		{
			return PlayerController;
		}
	}
	return nullptr;
}

APlayerController* UGameplayStatics::GetPlayerControllerFromID(const UObject* WorldContextObject, int32 ControllerID)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return nullptr;
	}
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* PlayerController = It->Get();
		if (PlayerController != nullptr && GetPlayerControllerID(PlayerController) == ControllerID)
		{
			return PlayerController;
		}
	}
	return nullptr;
}

// Gives -1 both for a null player and for a controller without a local player, such as one that a
// server holds for a remote client.
int32 UGameplayStatics::GetPlayerControllerID(APlayerController* Player)
{
	ULocalPlayer* LocalPlayer = Player != nullptr ? Player->GetLocalPlayer() : nullptr;
	return LocalPlayer != nullptr ? LocalPlayer->GetControllerId() : -1;
}

// The cast also turns a missing pawn, or a pawn that is not a character, into null.
ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
	return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
	APlayerController* PlayerController = GetPlayerController(WorldContextObject, PlayerIndex);
	return PlayerController != nullptr ? PlayerController->GetPawn() : nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
	// Emptied before the checks, so a failed call leaves no actors from an earlier one in the
	// caller's array.
	OutActors.Reset();
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || ActorClass.Get() == nullptr)
	{
		return;
	}
	for (AActor* Actor : TActorRange<AActor>(World, ActorClass))
	{
		OutActors.Add(Actor);
	}
}

void UGameplayStatics::GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	UWorld* World = WorldOf(WorldContextObject);
	// A None tag yields an empty result rather than the untagged actors.
	if (World == nullptr || Tag.IsNone())
	{
		return;
	}
	// Walks the world's actors of whatever class and tests each tag, so the cost grows with the
	// size of the world, not with the number of matches.
	for (AActor* Actor : TActorRange<AActor>(World))
	{
		if (Actor->ActorHasTag(Tag))
		{
			OutActors.Add(Actor);
		}
	}
}

AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || ActorClass.Get() == nullptr)
	{
		return nullptr;
	}
	// Stops at the first match, so with several actors of the class the iteration order decides
	// which one is returned.
	TActorIterator<AActor> It(World, ActorClass);
	return It ? *It : nullptr;
}

UObject* UGameplayStatics::SpawnObject(TSubclassOf<UObject> ObjectClass, UObject* Outer)
{
	// An abstract class cannot be instantiated, so it is refused here before NewObject sees it.
	// The flag test must stay behind the null test, since it dereferences the class.
	if (ObjectClass.Get() == nullptr || Outer == nullptr || ObjectClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	return NewObject<UObject>(Outer, ObjectClass.Get());
}

float UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	// The world's clock is narrowed to float, so small steps are lost once the value is large. The
	// two clocks below do the same.
	return World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
}

float UGameplayStatics::GetUnpausedTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World != nullptr ? static_cast<float>(World->GetUnpausedTimeSeconds()) : 0.f;
}

float UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World != nullptr ? static_cast<float>(World->GetRealTimeSeconds()) : 0.f;
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World != nullptr ? World->GetDeltaSeconds() : 0.f;
}

void UGameplayStatics::SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (AWorldSettings* Settings = World != nullptr ? World->GetWorldSettings(false, false) : nullptr)
	{
		Settings->SetTimeDilation(TimeDilation);
	}
}

float UGameplayStatics::GetGlobalTimeDilation(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	AWorldSettings* Settings = World != nullptr ? World->GetWorldSettings(false, false) : nullptr;
	// Without settings the answer is 1, normal speed, so callers can multiply or divide by it.
	return Settings != nullptr ? Settings->TimeDilation : 1.f;
}

bool UGameplayStatics::SetGamePaused(const UObject* WorldContextObject, bool bPaused)
{
	UGameInstance* GameInstance = GetGameInstance(WorldContextObject);
	// With a game instance its first local controller is used, and if it has none the call returns
	// false without trying the world's list. That list serves only when there is no game instance.
	APlayerController* PlayerController = GameInstance != nullptr ? GameInstance->GetFirstLocalPlayerController() : GetPlayerController(WorldContextObject, 0);
	return PlayerController != nullptr && PlayerController->SetPause(bPaused);
}

bool UGameplayStatics::IsGamePaused(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World != nullptr && World->IsPaused();
}

void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute, FString Options)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || GEngine == nullptr)
	{
		return;
	}
	FString Cmd = LevelName.ToString();
	if (!Options.IsEmpty())
	{
		// The leading question mark is optional for callers: level Arena with "Bots=4" or
		// "?Bots=4" gives "Arena?Bots=4" both times.
		Cmd += Options.StartsWith(TEXT("?")) ? Options : FString(TEXT("?")) + Options;
	}
	GEngine->SetClientTravel(World, *Cmd, bAbsolute ? TRAVEL_Absolute : TRAVEL_Relative);
}

FString UGameplayStatics::GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World != nullptr ? World->GetMapName() : FString();
}

void UGameplayStatics::GetKeyValue(const FString& Pair, FString& Key, FString& Value)
{
	// Splits at the first equals sign, so a value may contain more of them: "A=B=C" gives key A
	// and value "B=C". A bare flag becomes a key with an empty value.
	const int32 Equals = Pair.Find(TEXT("="), ESearchCase::CaseSensitive);
	if (Equals != INDEX_NONE)
	{
		Key = Pair.Left(Equals);
		Value = Pair.RightChop(Equals + 1);
	}
	else
	{
		Key = Pair;
		Value = FString();
	}
}

// Takes the first pair off the front of Options. "?Name=Bob?Flag" gives "Name=Bob" and leaves
// "?Flag". Text that does not start with a question mark returns false and changes neither
// argument.
bool UGameplayStatics::GrabOption(FString& Options, FString& ResultString)
{
	if (!Options.StartsWith(TEXT("?")))
	{
		return false;
	}
	ResultString = Options.RightChop(1);
	const int32 Next = ResultString.Find(TEXT("?"), ESearchCase::CaseSensitive);
	if (Next != INDEX_NONE)
	{
		// The rest keeps its question mark, which the next call needs to recognise another pair.
		// Options gets shorter with each successful call, so a loop over it ends.
		Options = ResultString.RightChop(Next);
		ResultString = ResultString.Left(Next);
	}
	else
	{
		Options = FString();
	}
	return true;
}

namespace
{
	// The value of the first pair whose key is Key; false (and an empty value) without one.
	bool FindOption(FString Options, const FString& Key, FString& OutValue)
	{
		// Options is this function's own copy, so consuming it leaves the caller's string intact.
		FString Pair;
		while (UGameplayStatics::GrabOption(Options, Pair))
		{
			FString PairKey;
			UGameplayStatics::GetKeyValue(Pair, PairKey, OutValue);
			// FString equality ignores case, which is what makes option keys case-insensitive.
			if (Key == PairKey)
			{
				return true;
			}
		}
		// The loop writes each pair's value into OutValue, so after a miss it would still hold the
		// last pair's value.
		OutValue.Empty();
		return false;
	}
}

FString UGameplayStatics::ParseOption(FString Options, const FString& Key)
{
	FString Value;
	FindOption(MoveTemp(Options), Key, Value);
	return Value;
}

// Tells a bare flag from a missing key, which ParseOption cannot, as it returns an empty string
// for both.
bool UGameplayStatics::HasOption(FString Options, const FString& InKey)
{
	FString Value;
	return FindOption(MoveTemp(Options), InKey, Value);
}

int32 UGameplayStatics::GetIntOption(const FString& Options, const FString& Key, int32 DefaultValue)
{
	const FString InOpt = ParseOption(Options, Key);
	// For key Bots and default 2, "?Bots=4" gives 4, while "?Bots" or no such key gives 2. Text
	// that is not a number, as in "?Bots=many", gives 0 and not the default.
	return InOpt.IsEmpty() ? DefaultValue : FCString::Atoi(*InOpt);
}

EPhysicalSurface UGameplayStatics::GetSurfaceType(const FHitResult& Hit)
{
	// A hit without a physical material passes null on, leaving the choice of the default surface
	// to DetermineSurfaceType.
	return UPhysicalMaterial::DetermineSurfaceType(Hit.PhysMaterial.Get());
}

FString UGameplayStatics::GetPlatformName()
{
	return TEXT("Linux");
}

UDecalComponent* UGameplayStatics::SpawnDecalAtLocation(const UObject* WorldContextObject, UMaterialInterface* DecalMaterial, FVector DecalSize,
	FVector Location, FRotator Rotation, float LifeSpan)
{
	UWorld* World = WorldOf(WorldContextObject);
	AWorldSettings* Settings = World != nullptr ? World->GetWorldSettings(false, false) : nullptr;
	if (DecalMaterial == nullptr || Settings == nullptr)
	{
		return nullptr;
	}
	// The world settings actor is the outer, so the decal needs no actor of its own. Material,
	// size and transform are set before registration, so the decal enters the world complete.
	UDecalComponent* Decal = NewObject<UDecalComponent>(Settings);
	Decal->DecalMaterial = DecalMaterial;
	Decal->DecalSize = DecalSize;
	Decal->SetWorldLocationAndRotation(Location, Rotation);
	Decal->RegisterComponentWithWorld(World);
	Decal->SetLifeSpan(LifeSpan);
	return Decal;
}

UParticleSystemComponent* UGameplayStatics::SpawnEmitterAtLocation(const UObject* WorldContextObject, UParticleSystem* EmitterTemplate, FVector Location,
	FRotator Rotation, FVector Scale, bool bAutoDestroy, bool bAutoActivateSystem)
{
	// FTransform takes the rotation first, unlike this function's parameters. The other overload
	// does the checks and the work.
	return SpawnEmitterAtLocation(WorldContextObject, EmitterTemplate, FTransform(Rotation, Location, Scale), bAutoDestroy, bAutoActivateSystem);
}

UParticleSystemComponent* UGameplayStatics::SpawnEmitterAtLocation(const UObject* WorldContextObject, UParticleSystem* EmitterTemplate, const FTransform& SpawnTransform,
	bool bAutoDestroy, bool bAutoActivateSystem)
{
	UWorld* World = WorldOf(WorldContextObject);
	AWorldSettings* Settings = World != nullptr ? World->GetWorldSettings(false, false) : nullptr;
	if (EmitterTemplate == nullptr || Settings == nullptr)
	{
		return nullptr;
	}
	UParticleSystemComponent* Emitter = NewObject<UParticleSystemComponent>(Settings);
	Emitter->SetTemplate(EmitterTemplate);
	// Both flags, like the template and transform, are set before registration, so the component
	// is already configured when it joins the world.
	Emitter->bAutoDestroy = bAutoDestroy;
	Emitter->bAutoActivate = bAutoActivateSystem;
	Emitter->SetWorldTransform(SpawnTransform);
	Emitter->RegisterComponentWithWorld(World);
	return Emitter;
}
