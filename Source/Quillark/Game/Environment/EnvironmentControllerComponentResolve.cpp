// The environment controller's resolved assets and its frame: fog, rain, sky and wind.
#include "EnvironmentControllerComponent.h"

#include "Components/SkyAtmosphereComponent.h"
#include "Engine/StaticMeshActor.h"
#include "EnvironmentManager.h"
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
#include "WindVolume.h"
#include "WindVolumeComponent.h"
#include "ZRNFogModifierComponent.h"
#include "ZRNFogModifierManagerComponent.h"
#include "ZRNLightModifierComponent.h"

// Appends the map first and the room second, an order that RecalculateTargetAssets relies on. It
// also refreshes RoomActor, which TickRain uses to pass on the wetness.
void UEnvironmentControllerComponent::GatherFixedElements(TArray<FEnvironmentDataElement>& OutElements)
{
	if (IsValid(MapEnvironmentComponent))
	{
		OutElements.Add(MapEnvironmentComponent->MakeMapEnvironmentElement());
	}
	const UProgressManager* Progress = UProgressManager::Get(this);
	if (Progress == nullptr)
	{
		// Without a progress manager the local room is unknown, so RoomActor keeps its last value
		// and no room element is added.
		return;
	}
	RoomActor = IsValid(MapEnvironmentComponent) ? MapEnvironmentComponent->GetRoomEnvironmentActor(Progress->GetLocalPlayerRoom()) : nullptr;
	if (IsValid(RoomActor))
	{
		OutElements.Add(RoomActor->MakeEnvironmentElement());
	}
}

// Gathers the fixed elements, resolves the map rain from them alone, then adds the pushed
// elements, sorts, and folds everything into one element that ApplyResolved copies into the
// targets. The map rain has to be done before the append, or pushed rain would leak into it.
void UEnvironmentControllerComponent::RecalculateTargetAssets()
{
	// Nothing to resolve into before CreateAssets. An element pushed that early stays in Elements
	// and is picked up by the next resolve.
	if (TargetRainAsset == nullptr)
	{
		return;
	}
	// Reset keeps the allocated memory, unlike Empty, so the array can be refilled without a new
	// allocation.
	SortedElements.Reset();
	GatherFixedElements(SortedElements);

	// The map and room rain alone, for those who ask what the level itself does.
	FEnvironmentDataElement MapRain;
	MapRain.RainAsset = DefaultRainAsset;
	for (const FEnvironmentDataElement& Element : SortedElements)
	{
		// No sort is needed here: the map and the room are already listed from low to high
		// priority, so the room's rain replaces the map's.
		MapRain.OverrideWith(Element);
	}
	MapRainAsset->SetFrom(MapRain.RainAsset.Get(), DefaultRainAsset);
	if (const UEnvironmentAttributesAsset* Attributes = MapRain.AttributesAsset.Get())
	{
		MapRainAsset->ClampTo(DefaultRainAsset, Attributes->MinValues.Rain, Attributes->MaxValues.Rain);
	}

	// Appending after the fixed elements settles ties: a push with priority -9 is stored as 1,
	// equal to the room, yet stands behind it and wins.
	SortedElements.Append(Elements);
	// Insertion sort: stable (ties keep map, room, then push order) and allocation-free.
	for (int32 Index = 1; Index < SortedElements.Num(); ++Index)
	{
		// The strict comparison never swaps equal priorities. With pushes stored as 10 and then 5,
		// the list 0, 1, 10, 5 becomes 0, 1, 5, 10.
		for (int32 Slot = Index; Slot > 0 && SortedElements[Slot - 1].Priority > SortedElements[Slot].Priority; --Slot)
		{
			Swap(SortedElements[Slot - 1], SortedElements[Slot]);
		}
	}
	// Starts from the defaults for rain, wind and sky. Fog and light start empty, and an empty
	// slot at the end means that no element asked for them.
	FEnvironmentDataElement Resolved;
	Resolved.RainAsset = DefaultRainAsset;
	Resolved.WindAsset = DefaultWindAsset;
	Resolved.SkyAsset = DefaultSkyAsset;
	for (const FEnvironmentDataElement& Element : SortedElements)
	{
		// Runs from low to high priority, so the last element with a valid asset of a kind wins
		// that kind. A push with fog alone at 10 replaces the room's fog but leaves its rain in
		// force.
		Resolved.OverrideWith(Element);
	}
	ApplyResolved(Resolved);
	bSnapNextTick = false;
}

// Copies the winners into the target assets, so the sources themselves are never eased or clamped.
// The bounds come from the one winning attributes asset, even when the values come from another
// element; the sky is not bounded.
void UEnvironmentControllerComponent::ApplyResolved(const FEnvironmentDataElement& Resolved)
{
	const UEnvironmentAttributesAsset* Attributes = Resolved.AttributesAsset.Get();
	TargetRainAsset->SetFrom(Resolved.RainAsset.IsValid() ? Resolved.RainAsset.Get() : DefaultRainAsset, DefaultRainAsset);
	TargetWindAsset->SetFrom(Resolved.WindAsset.IsValid() ? Resolved.WindAsset.Get() : DefaultWindAsset, DefaultWindAsset);
	if (Attributes != nullptr)
	{
		// Clamping has to follow SetFrom, which would otherwise overwrite the bounded values.
		TargetRainAsset->ClampTo(DefaultRainAsset, Attributes->MinValues.Rain, Attributes->MaxValues.Rain);
		TargetWindAsset->ClampTo(DefaultWindAsset, Attributes->MinValues.Wind, Attributes->MaxValues.Wind);
	}
	TargetSkyAsset->SetFrom(Resolved.SkyAsset.IsValid() ? Resolved.SkyAsset.Get() : DefaultSkyAsset, DefaultSkyAsset);
	if (const UEnvironmentLightDataAsset* Light = Resolved.LightAsset.Get())
	{
		TargetLightAsset->SetFrom(Light, nullptr);
		if (Attributes != nullptr)
		{
			TargetLightAsset->ClampTo(nullptr, Attributes->MinValues.Light, Attributes->MaxValues.Light);
		}
	}
	else
	{
		// No light anywhere: the next tick switches the light modifier off.
		TargetLightAsset->ClearTags();
	}
	ApplyResolvedFog(Resolved);
}

void UEnvironmentControllerComponent::ApplyResolvedFog(const FEnvironmentDataElement& Resolved)
{
	const AEnvironmentManager* Manager = AEnvironmentManager::TryGetInstance(this);
	if (const UZRNFogModifierManagerComponent* LevelFog = Manager != nullptr ? Manager->FindComponentByClass<UZRNFogModifierManagerComponent>() : nullptr)
	{
		// Refreshed before SetFrom and ClampTo below, which take DefaultFogAsset as their default.
		// Without a manager or its fog component the last values stay.
		DefaultFogAsset->AtmosphericFog = LevelFog->AtmosphericFog;
		DefaultFogAsset->ExponentialHeightFog = LevelFog->ExponentialHeightFog;
	}
	const UEnvironmentFogDataAsset* Fog = Resolved.FogAsset.Get();
	if (Fog == nullptr)
	{
		// Only the two fog blocks are reset; InterpSpeed keeps the value of the last target, and
		// TickFog goes on using it.
		TargetFogAsset->AtmosphericFog = FZRNAtmosphericFogData();
		TargetFogAsset->ExponentialHeightFog = FZRNExponentialHeightFogData();
		return;
	}
	TargetFogAsset->SetFrom(Fog, DefaultFogAsset);
	if (const UEnvironmentAttributesAsset* Attributes = Resolved.AttributesAsset.Get())
	{
		TargetFogAsset->ClampTo(DefaultFogAsset, Attributes->MinValues.Fog, Attributes->MaxValues.Fog);
	}
}

float UEnvironmentControllerComponent::SpeedOf(const UEnvironmentBaseDataAsset* Target) const
{
	// Until the first recalculation the speed is -1, which makes Ease return the target at once;
	// after that the target's own InterpSpeed applies.
	return bSnapNextTick ? -1.f : Target->InterpSpeed;
}

void UEnvironmentControllerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The assets exist only after BeginPlay, and the steps below use them unchecked.
	if (CurrentRainAsset == nullptr)
	{
		return;
	}
	TickRain(DeltaTime, SpeedOf(TargetRainAsset));
	TickSkyAndWind(DeltaTime);
	TickLight(DeltaTime, SpeedOf(TargetLightAsset));
	TickFog(DeltaTime, SpeedOf(TargetFogAsset));
}

void UEnvironmentControllerComponent::TickRain(float DeltaTime, float Speed)
{
	// The debug intensity wins; with the rain switched off the rain stands at nothing.
	const float ForcedRain = PlayerEnvironmentTweakables::DebugForceRainIntensity.Get();
	if (ForcedRain >= 0.f || !bRainEnabled)
	{
		// A negative debug value means not forced. With 0.5 the rain is 0.5 even when switched
		// off; with -1 and rain switched off, Max turns it into 0. This is set at once, without
		// easing.
		CurrentRainAsset->SetAll(FMath::Max(ForcedRain, 0.f));
	}
	else
	{
		CurrentRainAsset->InterpTo(DefaultRainAsset, TargetRainAsset, DeltaTime, Speed);
	}
	if (IsValid(RoomActor))
	{
		// The room gets the current wetness and not the target, so its surfaces follow the same
		// ease as the rain.
		RoomActor->SetWetness(CurrentRainAsset->DrynessWetness);
	}
}

void UEnvironmentControllerComponent::TickSkyAndWind(float DeltaTime)
{
	// The sky is eased only when there is something to show it; otherwise the current sky stays as
	// it is.
	if (IsValid(SkyAtmosphereComponent) || SkySphereMaterialInstance != nullptr)
	{
		CurrentSkyAsset->InterpTo(DefaultSkyAsset, TargetSkyAsset, DeltaTime, SpeedOf(TargetSkyAsset));
		// Execute_ calls require an object that implements the interface, so this is checked
		// first.
		if (IsValid(SkySphereActor) && SkySphereActor->Implements<UEnvironmentSkyDataAssetInterface>())
		{
			IEnvironmentSkyDataAssetInterface::Execute_SetStormIntensity(SkySphereActor, CurrentSkyAsset->StormIntensity.Value);
		}
	}
	UWindVolumeComponent* Wind = IsValid(WindVolumeActor) ? WindVolumeActor->GetWindComponent() : nullptr;
	if (Wind == nullptr)
	{
		return;
	}
	CurrentWindAsset->InterpTo(DefaultWindAsset, TargetWindAsset, DeltaTime, SpeedOf(TargetWindAsset));
	Wind->OscillationFrequencyMultiplier = CurrentWindAsset->Speed;
	Wind->Speed = CurrentWindAsset->Intensity;
	Wind->BlendWeight = CurrentWindAsset->Strength;
	// A negative gust speed means not set and leaves the volume's own value in place; 0 is a real
	// value and is written.
	if (CurrentWindAsset->MinGustWindSpeed >= 0.f)
	{
		Wind->MinGustWindSpeed = CurrentWindAsset->MinGustWindSpeed;
	}
	if (CurrentWindAsset->MaxGustWindSpeed >= 0.f)
	{
		Wind->MaxGustWindSpeed = CurrentWindAsset->MaxGustWindSpeed;
	}
}

void UEnvironmentControllerComponent::TickLight(float DeltaTime, float Speed)
{
	if (!IsValid(LightModifierComponent))
	{
		return;
	}
	// Eased before the tag check, so the current light goes on following the target while the
	// modifier is off.
	CurrentLightAsset->InterpTo(nullptr, TargetLightAsset, DeltaTime, Speed);
	if (!TargetLightAsset->HasAnyTag())
	{
		LightModifierComponent->Deactivate();
		return;
	}
	// Without a reset, activating an already active component does nothing, so this can run on
	// every tick.
	LightModifierComponent->Activate(false);
	// A light kind is copied only when it has a tag; without one the modifier's fields for that
	// kind are not touched.
	if (!CurrentLightAsset->DirectionalLightTag.IsNone())
	{
		LightModifierComponent->DirectionalLightTag = CurrentLightAsset->DirectionalLightTag;
		LightModifierComponent->DirectionalLightData = CurrentLightAsset->DirectionalLightData;
	}
	if (!CurrentLightAsset->PointLightTag.IsNone())
	{
		LightModifierComponent->PointLightTag = CurrentLightAsset->PointLightTag;
		LightModifierComponent->PointLightData = CurrentLightAsset->PointLightData;
	}
	if (!CurrentLightAsset->SkyLightTag.IsNone())
	{
		LightModifierComponent->SkyLightTag = CurrentLightAsset->SkyLightTag;
		LightModifierComponent->SkyLightData = CurrentLightAsset->SkyLightData;
	}
}

void UEnvironmentControllerComponent::TickFog(float DeltaTime, float Speed)
{
	if (!IsValid(FogModifierComponent))
	{
		return;
	}
	CurrentFogAsset->InterpTo(DefaultFogAsset, TargetFogAsset, DeltaTime, Speed);
	// The target decides whether the modifier is on, while the values come from the current asset.
	// Fog therefore switches on or off right after a resolve, and its values ease while it is on.
	if (TargetFogAsset->AtmosphericFog.HasActiveModifiers() || TargetFogAsset->ExponentialHeightFog.HasActiveModifiers())
	{
		FogModifierComponent->Activate(false);
		FogModifierComponent->AtmosphericFog = CurrentFogAsset->AtmosphericFog;
		FogModifierComponent->ExponentialHeightFog = CurrentFogAsset->ExponentialHeightFog;
	}
	else
	{
		FogModifierComponent->Deactivate();
	}
}
