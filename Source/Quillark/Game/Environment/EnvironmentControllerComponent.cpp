/*
 * Keeps the stack of pushed environment elements and sets up what resolving and ticking work on.
 * BeginPlay binds to room and biome changes, creates the light and fog modifiers and the transient
 * assets, then looks up the level's sky and wind actors, which fill the sky and wind defaults. A
 * push, a successful pop or a room change of the local player ends in RecalculateTargetAssets,
 * which refills the target assets; TickComponent then eases the current assets towards them. The
 * rain getters read the current asset, so they report the eased state and not the target.
 */
#include "EnvironmentControllerComponent.h"

#include "Components/SkyAtmosphereComponent.h"
#include "CorvainGameState.h"
#include "Engine/SkyAtmosphere.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "EnvironmentManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/PlayerEnvironmentTweakables.h"
#include "Game/Environment/EnvironmentAttributesAsset.h"
#include "Game/Environment/EnvironmentFogDataAsset.h"
#include "Game/Environment/EnvironmentLightDataAsset.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "Game/Environment/EnvironmentSkyDataAsset.h"
#include "Game/Environment/EnvironmentSkyDataAssetInterface.h"
#include "Game/Environment/EnvironmentWindDataAsset.h"
#include "Game/Environment/MapEnvironmentComponent.h"
#include "Game/Environment/RoomEnvironmentActor.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerState.h"
#include "Kismet/GameplayStatics.h"
#include "WindVolume.h"
#include "WindVolumeComponent.h"
#include "ZRNFogModifierComponent.h"
#include "ZRNFogModifierManagerComponent.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNLightModifierComponent.h"

namespace
{
	// The flora plug-in's priority of the environment's own modifiers over others.
	constexpr int32 EnvironmentModifierPriority = 100;
	// A pushed element's priority is the caller's plus this, so -8 and up outrank the room.
	constexpr int32 PushedPriorityOffset = 10;

	// The component is the outer and the asset is transient, so it is never saved with a package.
	// The outer alone does not keep it from garbage collection; the UPROPERTY member it is stored
	// in does.
	template <typename T>
	T* MakeEnvironmentAsset(UObject* Outer)
	{
		return NewObject<T>(Outer, NAME_None, RF_Transient);
	}
}

UEnvironmentControllerComponent::UEnvironmentControllerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Weather is eased in steps of about 33 ms, whatever the frame rate; at an InterpSpeed of 5
	// one step covers about a sixth of the remaining distance.
	PrimaryComponentTick.TickInterval = 1.f / 30.f;
}

UEnvironmentControllerComponent* UEnvironmentControllerComponent::GetEnvironmentController(const UObject* WorldContextObject)
{
	const AGameStateBase* GameState = UGameplayStatics::GetGameState(WorldContextObject);
	// Also null when the game state carries no such component, so callers have to check the
	// result.
	return GameState != nullptr ? GameState->FindComponentByClass<UEnvironmentControllerComponent>() : nullptr;
}

void UEnvironmentControllerComponent::BeginPlay()
{
	Super::BeginPlay();
	MapEnvironmentComponent = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UMapEnvironmentComponent>() : nullptr;
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		// AddUniqueDynamic binds this handler once, even if BeginPlay runs again on the same
		// component.
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &ThisClass::HandlePlayerRoomChanged);
	}
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &ThisClass::HandleBiomeStateChanged);
	}
	CreateModifiers();
	// Has to come before FindEnvironmentActors, which writes into the default and target sky and
	// wind assets without checking them for null.
	CreateAssets();
	FindEnvironmentActors();
}

void UEnvironmentControllerComponent::CreateModifiers()
{
	LightModifierComponent = NewObject<UZRNLightModifierComponent>(GetOwner());
	// Set before RegisterComponent, so the modifier already carries its priority when it
	// registers.
	LightModifierComponent->Priority = EnvironmentModifierPriority;
	LightModifierComponent->RegisterComponent();
	FogModifierComponent = NewObject<UZRNFogModifierComponent>(GetOwner());
	FogModifierComponent->Priority = EnvironmentModifierPriority;
	FogModifierComponent->RegisterComponent();
}

void UEnvironmentControllerComponent::CreateAssets()
{
	// Current is what the world shows, target is what the stack resolved to, and default is what
	// holds when no element brings that kind. Light has no default: without a light element its
	// modifier is switched off instead. MapRainAsset is an extra result that leaves pushed
	// elements out. TickComponent and RecalculateTargetAssets take the first current and target
	// assets here as the sign that all of them exist.
	CurrentRainAsset = MakeEnvironmentAsset<UEnvironmentRainDataAsset>(this);
	TargetRainAsset = MakeEnvironmentAsset<UEnvironmentRainDataAsset>(this);
	DefaultRainAsset = MakeEnvironmentAsset<UEnvironmentRainDataAsset>(this);
	MapRainAsset = MakeEnvironmentAsset<UEnvironmentRainDataAsset>(this);
	CurrentLightAsset = MakeEnvironmentAsset<UEnvironmentLightDataAsset>(this);
	TargetLightAsset = MakeEnvironmentAsset<UEnvironmentLightDataAsset>(this);
	CurrentSkyAsset = MakeEnvironmentAsset<UEnvironmentSkyDataAsset>(this);
	TargetSkyAsset = MakeEnvironmentAsset<UEnvironmentSkyDataAsset>(this);
	DefaultSkyAsset = MakeEnvironmentAsset<UEnvironmentSkyDataAsset>(this);
	CurrentWindAsset = MakeEnvironmentAsset<UEnvironmentWindDataAsset>(this);
	TargetWindAsset = MakeEnvironmentAsset<UEnvironmentWindDataAsset>(this);
	DefaultWindAsset = MakeEnvironmentAsset<UEnvironmentWindDataAsset>(this);
	CurrentFogAsset = MakeEnvironmentAsset<UEnvironmentFogDataAsset>(this);
	TargetFogAsset = MakeEnvironmentAsset<UEnvironmentFogDataAsset>(this);
	DefaultFogAsset = MakeEnvironmentAsset<UEnvironmentFogDataAsset>(this);
}

void UEnvironmentControllerComponent::FindEnvironmentActors()
{
	// Each actor is looked up only while its pointer is null, so a repeated call keeps what was
	// found and retries what was not. Whoever wants a fresh search has to clear the pointers
	// first.
	if (SkySphereActor == nullptr)
	{
		// The cast leaves the pointer null when the tagged actor is of another class, which counts
		// as not found.
		SkySphereActor = Cast<AStaticMeshActor>(UZRNGameBlueprintLibrary::GetFirstActorWithTag(this, TEXT("WorldSkySphere")));
	}
	if (SkyAtmosphereActor == nullptr)
	{
		SkyAtmosphereActor = Cast<ASkyAtmosphere>(UZRNGameBlueprintLibrary::GetFirstActorWithTag(this, TEXT("WorldSkyAtmosphere")));
		SkyAtmosphereComponent = SkyAtmosphereActor != nullptr ? SkyAtmosphereActor->FindComponentByClass<USkyAtmosphereComponent>() : nullptr;
		if (SkyAtmosphereActor != nullptr)
		{
			// With an atmosphere to show it, the sky is calm unless an environment says otherwise.
			DefaultSkyAsset->StormIntensity.bOverride = true;
			DefaultSkyAsset->StormIntensity.Value = 0.f;
			TargetSkyAsset->SetFrom(DefaultSkyAsset, nullptr);
		}
	}
	if (WindVolumeActor == nullptr)
	{
		FindWindVolume();
	}
}

void UEnvironmentControllerComponent::FindWindVolume()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// The first matching volume wins. When none matches, WindVolumeActor stays null, the wind
	// defaults keep their values and TickSkyAndWind leaves wind alone.
	for (TActorIterator<AWindVolume> It(World); It; ++It)
	{
		const UWindVolumeComponent* Wind = It->GetWindComponent();
		if (Wind == nullptr)
		{
			continue;
		}
		// The level-wide wind is the one without extent.
		const FVector Scale = Wind->GetComponentScale();
		// The smallest axis decides: a Size of 500 at scale (2, 1, 0.5) gives 250 and is skipped,
		// while a Size of 0, or a scale of 0 on one axis, gives 0 and is taken.
		const float Extent = Scale.Equals(FVector::OneVector) ? Wind->Size : Wind->Size * Scale.GetAbs().GetMin();
		if (Extent >= 0.0001f)
		{
			continue;
		}
		WindVolumeActor = *It;
		// The names differ between the two sides: the asset's Speed is the volume's oscillation
		// multiplier, its Intensity the volume's Speed and its Strength the blend weight.
		// TickSkyAndWind writes them back by the same pairs, so a change here needs the same
		// change there.
		DefaultWindAsset->Speed = Wind->OscillationFrequencyMultiplier;
		DefaultWindAsset->Intensity = Wind->Speed;
		DefaultWindAsset->Strength = Wind->BlendWeight;
		DefaultWindAsset->MinGustWindSpeed = Wind->MinGustWindSpeed;
		DefaultWindAsset->MaxGustWindSpeed = Wind->MaxGustWindSpeed;
		TargetWindAsset->SetFrom(DefaultWindAsset, nullptr);
		return;
	}
}

void UEnvironmentControllerComponent::HandleBiomeStateChanged(EBiome /*Biome*/, EBiomeState NewBiomeState)
{
	if (NewBiomeState != EBiomeState::Running)
	{
		return;
	}
	// A new biome's levels bring their own sky and wind.
	SkySphereActor = nullptr;
	// All the pointers are cleared together because FindEnvironmentActors skips those still set
	// and would keep the previous biome's actors.
	SkyAtmosphereActor = nullptr;
	SkyAtmosphereComponent = nullptr;
	WindVolumeActor = nullptr;
	FindEnvironmentActors();
}

void UEnvironmentControllerComponent::HandlePlayerRoomChanged(APlayerState* PlayerState, int32 /*NewRoomIndex*/, int32 /*OldRoomIndex*/)
{
	const APawn* Pawn = IsValid(PlayerState) ? PlayerState->GetPawn() : nullptr;
	// Only the pawn controlled on this machine counts, as other players' rooms do not affect the
	// local weather. The room index is not passed on: GatherFixedElements asks the progress
	// manager for the local player's room.
	if (IsValid(Pawn) && Pawn->IsLocallyControlled())
	{
		RecalculateTargetAssets();
	}
}

int32 UEnvironmentControllerComponent::PushElement(UEnvironmentAttributesAsset* AttributesAsset, UEnvironmentRainDataAsset* RainAsset,
    UEnvironmentWindDataAsset* WindAsset, UEnvironmentFogDataAsset* FogAsset, UEnvironmentLightDataAsset* LightAsset, UEnvironmentSkyDataAsset* SkyAsset,
    int32 Priority)
{
	// Rejected before an id is taken, so a refused push leaves no gap in the ids and causes no
	// resolve.
	if (AttributesAsset == nullptr && RainAsset == nullptr && WindAsset == nullptr && FogAsset == nullptr && LightAsset == nullptr && SkyAsset == nullptr)
	{
		return -1;
	}
	// Incremented first, so the first id is 1 and can't be confused with the -1 of a refused push.
	const int32 Id = ++NextElementId;
	// A caller's priority of 0 is stored as 10 and so is applied after the map (0) and the room
	// (1). The element refers to its assets weakly, so the caller has to keep them alive for as
	// long as the element should count.
	Elements.Add(FEnvironmentDataElement::Make(Id, Priority + PushedPriorityOffset, AttributesAsset, RainAsset, WindAsset, FogAsset, LightAsset, SkyAsset));
	RecalculateTargetAssets();
	return Id;
}

int32 UEnvironmentControllerComponent::PushFogElement(UEnvironmentFogDataAsset* FogAsset, int32 Priority)
{
	return PushElement(nullptr, nullptr, nullptr, FogAsset, nullptr, nullptr, Priority);
}

int32 UEnvironmentControllerComponent::PushRainElement(UEnvironmentRainDataAsset* RainAsset, int32 Priority)
{
	return PushElement(nullptr, RainAsset, nullptr, nullptr, nullptr, nullptr, Priority);
}

int32 UEnvironmentControllerComponent::PushWindElement(UEnvironmentWindDataAsset* WindAsset, int32 Priority)
{
	return PushElement(nullptr, nullptr, WindAsset, nullptr, nullptr, nullptr, Priority);
}

void UEnvironmentControllerComponent::PopElement(int32 ElementId)
{
	const int32 Index = Elements.IndexOfByPredicate([ElementId](const FEnvironmentDataElement& Element) { return Element.Id == ElementId; });
	if (Index != INDEX_NONE)
	{
		// RemoveAt keeps the order of the remaining elements, which decides between equal
		// priorities; a removal that swaps in the last element would change the winner.
		Elements.RemoveAt(Index);
		RecalculateTargetAssets();
	}
}

float UEnvironmentControllerComponent::GetWetness() const
{
	// Before BeginPlay has created the assets this gives -1, which callers can tell from a dryness
	// of 0; the other rain getters give 0 in that case.
	return CurrentRainAsset != nullptr ? CurrentRainAsset->DrynessWetness : -1.f;
}

float UEnvironmentControllerComponent::GetRainParticleIntensity() const
{
	return CurrentRainAsset != nullptr ? CurrentRainAsset->RainParticleIntensity : 0.f;
}

float UEnvironmentControllerComponent::GetRainPostProcessIntensity() const
{
	return CurrentRainAsset != nullptr ? CurrentRainAsset->RainPostProcessIntensity : 0.f;
}

float UEnvironmentControllerComponent::GetLightningIntensity() const
{
	return CurrentRainAsset != nullptr ? CurrentRainAsset->LightningIntensity : 0.f;
}
