#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "GameplayEffect.h"
#include "TimerManager.h"

// Small checks the alternate fire's source files share.
namespace AltFireImpl
{
	// A clamp that meets a value that is not a number gives 0.
	inline float SafeClamp(float Value, float Min, float Max)
	{
		return FMath::IsNaN(Value) ? 0.f : FMath::Clamp(Value, Min, Max);
	}

	inline bool IsEffectClass(const TSubclassOf<UGameplayEffect>& EffectClass)
	{
		return EffectClass.Get() != nullptr && EffectClass->IsChildOf(UGameplayEffect::StaticClass());
	}

	inline bool IsTimerRunning(const UWorld* World, const FTimerHandle& Handle)
	{
		return World != nullptr && World->GetTimerManager().TimerExists(Handle) && !World->GetTimerManager().IsTimerPaused(Handle);
	}
}
