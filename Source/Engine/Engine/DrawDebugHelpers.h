#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UWorld;

/*
 * Debug drawing. Nothing is rendered headless: each world records what was drawn so that tests
 * and the host can read it. A drawing stays shown for the rest of its frame and through the next
 * one, as a rendered frame stays on screen until the next is drawn: a later frame's first drawing
 * drops it, and so does a frame that draws nothing. Persistent lines and spheres stay until
 * flushed; lifetimes are kept with the drawing but not timed.
 */

struct FDebugDrawLine
{
	FVector Start = FVector::ZeroVector;
	FVector End = FVector::ZeroVector;
	FColor Color;
	bool bPersistent = false;
	float LifeTime = -1.f;
	uint32 Frame = 0;
};

struct FDebugDrawSphere
{
	FVector Center = FVector::ZeroVector;
	float Radius = 0.f;
	FColor Color;
	bool bPersistent = false;
	float LifeTime = -1.f;
	uint32 Frame = 0;
};

struct FDebugDrawString
{
	// World location, or an offset from BaseActor when one was given.
	FVector Location = FVector::ZeroVector;
	FString Text;
	TWeakObjectPtr<AActor> BaseActor;
	FColor Color;
	float Duration = -1.f;
	uint32 Frame = 0;
};

struct FDebugDrawRecord
{
	TArray<FDebugDrawLine> Lines;
	TArray<FDebugDrawSphere> Spheres;
	TArray<FDebugDrawString> Strings;
};

ENGINE_API void DrawDebugLine(const UWorld* InWorld, const FVector& LineStart, const FVector& LineEnd, const FColor& Color, bool bPersistentLines = false,
	float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
ENGINE_API void DrawDebugSphere(const UWorld* InWorld, const FVector& Center, float Radius, int32 Segments, const FColor& Color,
	bool bPersistentLines = false, float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
ENGINE_API void DrawDebugString(const UWorld* InWorld, const FVector& TextLocation, const FString& Text, AActor* TestBaseActor = nullptr,
	const FColor& TextColor = FColor::White, float Duration = -1.f, bool bDrawShadow = false, float FontScale = 1.f);
// Removes the world's persistent lines and spheres.
ENGINE_API void FlushPersistentDebugLines(const UWorld* InWorld);

// What the world shows now: its persistent drawings and those of the current or the frame just ended.
ENGINE_API FDebugDrawRecord GetShownDebugDrawings(const UWorld* InWorld);
