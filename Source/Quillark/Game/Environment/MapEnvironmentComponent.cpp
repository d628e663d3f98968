/*
 * Keeps a biome's weather alike on host and clients by replicating the attributes asset and two
 * seeds and deriving the weather locally. On the host the biome's state events and a timer change
 * those properties; on a client the OnRep functions report them, and both ends lead to Refresh.
 * Refresh does nothing until the biome runs, binds the rooms once per run, then works through the
 * room actors, the map's own assets and last the environment controller. Shutdown unbinds the
 * rooms, so the next run starts with a new binding.
 */
#include "MapEnvironmentComponent.h"

#include "CorvainGameplayStatics.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/EnvironmentAttributesAsset.h"
#include "Game/Environment/EnvironmentControllerComponent.h"
#include "Game/Environment/EnvironmentFogDataAsset.h"
#include "Game/Environment/EnvironmentLightDataAsset.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "Game/Environment/EnvironmentSkyDataAsset.h"
#include "Game/Environment/EnvironmentWindDataAsset.h"
#include "Game/Environment/RoomEnvironmentActor.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(MapEnvironment, Log, All);

namespace
{
	// Shared by every map environment of the process, as the seeds a run hands out follow on.
	int32 GEnvironmentSeedCounter = 12345;
}

UMapEnvironmentComponent::UMapEnvironmentComponent()
{
	// The three properties listed in GetLifetimeReplicatedProps reach clients only if the
	// component itself replicates.
	SetIsReplicatedByDefault(true);
	RoomEnvironmentActorClass = ARoomEnvironmentActor::StaticClass();
}

// Also null when the game state carries no such component, so callers have to test the result.
UMapEnvironmentComponent* UMapEnvironmentComponent::GetMapEnvironment(const UObject* WorldContextObject)
{
	const AGameStateBase* GameState = UGameplayStatics::GetGameState(WorldContextObject);
	return GameState != nullptr ? GameState->FindComponentByClass<UMapEnvironmentComponent>() : nullptr;
}

void UMapEnvironmentComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UMapEnvironmentComponent, ActiveAttributes);
	DOREPLIFETIME(UMapEnvironmentComponent, EnvironmentSeed);
	DOREPLIFETIME(UMapEnvironmentComponent, GeneratorSeed);
}

void UMapEnvironmentComponent::BeginPlay()
{
	Super::BeginPlay();
	EnvironmentControllerComponent = UEnvironmentControllerComponent::GetEnvironmentController(this);
	// On a map that was not generated the biome events stay unbound, so bBiomeRunning stays false
	// and Refresh returns at once, even though the host's timer still draws seeds.
	if (UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		if (UBiomeManager* Biomes = UBiomeManager::Get(this))
		{
			Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &ThisClass::HandleBiomeStateChanged);
		}
	}
	ScheduleRegeneration();
}

// Hands out the counter's value and then moves it on. The wrap from the largest int32 to 0 keeps
// drawn seeds from going negative, which matters because Refresh takes a negative seed as none
// drawn yet.
int32 UMapEnvironmentComponent::DrawEnvironmentSeed()
{
	const int32 Seed = GEnvironmentSeedCounter;
	GEnvironmentSeedCounter = Seed == MAX_int32 ? 0 : Seed + 1;
	return Seed;
}

int32 UMapEnvironmentComponent::MakeRoomSeed(int32 Seed, int32 RoomIndex)
{
	// In 64 bits: |INT_MIN| and a large index overflow int32, and both peers must agree.
	const int64 Wide = FMath::Abs(static_cast<int64>(Seed)) + RoomIndex;
	// Seed 12345 and room 7 give 12352; the initial seed -1 and room 3 give 4. A sum past the
	// int32 range stops at 2147483647, and a negative one becomes 0.
	return static_cast<int32>(FMath::Clamp<int64>(Wide, 0, MAX_int32));
}

UEnvironmentAttributesAsset* UMapEnvironmentComponent::GetActiveAttributes() const
{
	// A peer's reference of another class counts as none.
	UObject* Active = ActiveAttributes;
	return Cast<UEnvironmentAttributesAsset>(Active);
}

void UMapEnvironmentComponent::SetEnvironmentAttributes(UEnvironmentAttributesAsset* NewEnvironmentAttributes)
{
	// Only stored here: the weather on show stays until the next Running event copies it to
	// ActiveAttributes. Null makes that event keep the attributes already active.
	SelectedAttributes = NewEnvironmentAttributes;
}

void UMapEnvironmentComponent::ScheduleRegeneration()
{
	UWorld* World = GetWorld();
	// Only the host draws, as clients receive the seed. The minimum must lie strictly below the
	// maximum, so equal intervals such as 60 and 60 leave the timer off.
	if (World == nullptr || !ComponentHasAuthority() || GenerationMinInterval < 0.f || GenerationMaxInterval <= 0.f ||
	    GenerationMinInterval >= GenerationMaxInterval)
	{
		return;
	}
	// With 60 and 120 a draw of 0.5 gives 90 s. The timer does not loop, so each wait gets a draw
	// of its own, and setting it on the same handle replaces a wait still running.
	const float Delay = FMath::Lerp(GenerationMinInterval, GenerationMaxInterval, RegenerationStream.FRand());
	World->GetTimerManager().SetTimer(RegenerationTimer, this, &ThisClass::GenerateEnvironmentTimer, Delay, false);
}

bool UMapEnvironmentComponent::IsRegenerationTimerActive() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->GetTimerManager().IsTimerActive(RegenerationTimer);
}

void UMapEnvironmentComponent::GenerateEnvironment()
{
	if (ComponentHasAuthority())
	{
		EnvironmentSeed = DrawEnvironmentSeed();
		// The host has to refresh by itself, since assigning a replicated property in C++ does not
		// call its OnRep function there.
		Refresh();
	}
}

void UMapEnvironmentComponent::GenerateEnvironmentTimer()
{
	GenerateEnvironment();
	ScheduleRegeneration();
}

void UMapEnvironmentComponent::HandleBiomeStateChanged(EBiome /*Biome*/, EBiomeState NewBiomeState)
{
	if (NewBiomeState == EBiomeState::Running)
	{
		// Set before any Refresh below, which would otherwise return at once.
		bBiomeRunning = true;
		if (ComponentHasAuthority())
		{
			if (SelectedAttributes != nullptr)
			{
				ActiveAttributes = SelectedAttributes;
				Refresh();
			}
			if (const ACorvainGameState* GameState = Cast<ACorvainGameState>(UGameplayStatics::GetGameState(this)))
			{
				GeneratorSeed = GameState->GetLevelGenerationSeed();
				Refresh();
			}
			EnvironmentSeed = DrawEnvironmentSeed();
		}
		// On the host this is the pass that uses the newly drawn seed. A client refreshes with
		// whatever has replicated so far, and the OnRep functions catch up with later arrivals.
		Refresh();
		const int32 NumActors = RoomActors.FilterByPredicate([](const ARoomEnvironmentActor* Actor) { return IsValid(Actor); }).Num();
		UE_LOG(MapEnvironment, Log, TEXT("seed %d, %d room actors"), EnvironmentSeed, NumActors);
	}
	else if (NewBiomeState == EBiomeState::Shutdown)
	{
		// Cleared before the unbinding, so HandleRoomShow turns away a room that shows from here
		// on.
		bBiomeRunning = false;
		UnbindRooms();
		bRoomsBound = false;
	}
}

// The replicated properties may arrive in separate updates, so each OnRep refreshes everything and
// the last arrival settles the result. One that comes before the biome runs has no effect; the
// Running event then uses its value.
void UMapEnvironmentComponent::OnRep_ActiveAttributes()
{
	Refresh();
}

void UMapEnvironmentComponent::OnRep_EnvironmentSeed()
{
	Refresh();
}

void UMapEnvironmentComponent::OnRep_GeneratorSeed()
{
	Refresh();
}

FEnvironmentDataElement UMapEnvironmentComponent::MakeMapEnvironmentElement() const
{
	return FEnvironmentDataElement::Make(-1, 0, GetActiveAttributes(), RainDataAsset, WindDataAsset, FogDataAsset, LightDataAsset, SkyDataAsset);
}

ARoomEnvironmentActor* UMapEnvironmentComponent::GetRoomEnvironmentActor(int32 RoomIndex) const
{
	return RoomActors.IsValidIndex(RoomIndex) ? RoomActors[RoomIndex] : nullptr;
}

void UMapEnvironmentComponent::Refresh()
{
	if (!bBiomeRunning)
	{
		return;
	}
	if (!bRoomsBound)
	{
		// Set before BindRooms, because that calls HandleRoomShow for rooms already loaded, and
		// HandleRoomShow ignores rooms while the flag is false.
		bRoomsBound = true;
		BindRooms();
	}
	for (ARoomEnvironmentActor* Actor : RoomActors)
	{
		if (IsValid(Actor))
		{
			ApplyRoomVariants(*Actor);
		}
	}
	const UEnvironmentAttributesAsset* Attributes = GetActiveAttributes();
	// The seed is -1 until the host's first draw is known; until then the map's own assets stay as
	// they are.
	if (Attributes != nullptr && EnvironmentSeed >= 0)
	{
		Attributes->ApplyEnvironmentVariant(RainDataAsset, this, EnvironmentSeed);
		Attributes->ApplyEnvironmentVariant(WindDataAsset, this, EnvironmentSeed);
		Attributes->ApplyEnvironmentVariant(LightDataAsset, this, EnvironmentSeed);
		Attributes->ApplyEnvironmentVariant(SkyDataAsset, this, EnvironmentSeed);
		Attributes->ApplyEnvironmentVariant(FogDataAsset, this, EnvironmentSeed);
	}
	// Comes last, so the controller recalculates after the room and map variants have been
	// applied.
	if (EnvironmentControllerComponent != nullptr)
	{
		EnvironmentControllerComponent->RecalculateTargetAssets();
	}
}

void UMapEnvironmentComponent::ApplyRoomVariants(ARoomEnvironmentActor& Actor) const
{
	const UEnvironmentAttributesAsset* Attributes = Actor.EnvironmentAttributes;
	if (!IsValid(Attributes))
	{
		return;
	}
	// One seed serves all five kinds of a room's weather. It depends only on the environment seed
	// and the room index, so host and client reach the same number whatever order the rooms appear
	// in.
	const int32 Seed = MakeRoomSeed(EnvironmentSeed, Actor.RoomIndex);
	Attributes->ApplyEnvironmentVariant(Actor.RainDataAsset, &Actor, Seed);
	Attributes->ApplyEnvironmentVariant(Actor.WindDataAsset, &Actor, Seed);
	Attributes->ApplyEnvironmentVariant(Actor.LightDataAsset, &Actor, Seed);
	Attributes->ApplyEnvironmentVariant(Actor.SkyDataAsset, &Actor, Seed);
	Attributes->ApplyEnvironmentVariant(Actor.FogDataAsset, &Actor, Seed);
}
