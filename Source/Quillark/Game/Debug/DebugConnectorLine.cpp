/*
 * Advances the connector's growth each tick from the base class's current alpha and hands the new
 * one back with both segments. The time is looked up each tick, so a changed tweakable takes
 * effect at once.
 */
#include "Game/Debug/DebugConnectorLine.h"

#include "Components/Image.h"
#include "ZRNTweakable.h"
#include "ZRNTweakableRegistry.h"

namespace
{
	float ConnectorAnimTime()
	{
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(TEXT("corvain__hud__collectible_label__connector__anim_time"));
		return Tweakable != nullptr && Tweakable->Type == EZRNTweakableType::Float ? *static_cast<const float*>(Tweakable->Value) : 0.25f;
	}
}

void UDebugConnectorLine::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (!IsValid(Segment_0) || !IsValid(Segment_1))
	{
		return;
	}
	const float Time = ConnectorAnimTime();
	// With 0.25 seconds a tick of 0.05 adds 0.2, so five ticks fill the line; a time of 0 fills it
	// in one.
	const float Step = Time > 0.f ? InDeltaTime / Time : 1.f;
	const float Alpha = GetVisibilityEffect() ? GetAnimAlpha() + Step : 0.f;
	SetupWidgets({Segment_0, Segment_1}, Alpha);
}
