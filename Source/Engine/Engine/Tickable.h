#pragma once

#include "CoreMinimal.h"
#include "Stats/Stats.h"

class UWorld;

enum class ETickableTickType : uint8
{
	// Ticks while IsTickable returns true.
	Conditional,
	Always,
	Never,
};

// An object ticked once per engine frame after the worlds (see Engine/World.h), in registration
// order. Objects created during the pass tick from the next frame; destroyed ones are skipped.
class ENGINE_API FTickableGameObject
{
public:
	FTickableGameObject();
	virtual ~FTickableGameObject();
	FTickableGameObject(const FTickableGameObject&) = delete;
	FTickableGameObject& operator=(const FTickableGameObject&) = delete;

	virtual void Tick(float DeltaTime) = 0;
	virtual TStatId GetStatId() const = 0;
	virtual bool IsTickable() const { return true; }
	virtual ETickableTickType GetTickableTickType() const { return ETickableTickType::Conditional; }
	virtual bool IsTickableWhenPaused() const { return false; }
	virtual bool IsTickableInEditor() const { return false; }
	virtual UWorld* GetTickableGameObjectWorld() const { return nullptr; }

	static void TickObjects(UWorld* World, int32 TickType, bool bIsPaused, float DeltaSeconds);
};
