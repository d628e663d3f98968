#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Engine/HitResult.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UPrimitiveComponent;
class UWorld;

// One component an overlap query found, once per component, in registration order.
struct ENGINE_API FOverlapResult
{
	TWeakObjectPtr<AActor> Actor;
	TWeakObjectPtr<UPrimitiveComponent> Component;
	int32 ItemIndex = -1;
	// The query's response to the component is block.
	uint32 bBlockingHit : 1;

	FOverlapResult() : bBlockingHit(false) {}

	AActor* GetActor() const { return Actor.Get(); }
	UPrimitiveComponent* GetComponent() const { return Component.Get(); }
};

enum class EAsyncTraceType : uint8
{
	// Only whether there is a blocking hit (OutHits holds it, without detail needs).
	Test,
	// The first blocking hit.
	Single,
	// Overlap hits up to the first block, then the block.
	Multi,
};

/**
 * Names one asynchronous query of one world. A default handle is invalid. A query asked during
 * frame k of its world runs at the end of that frame (after its tick groups, on the scene as it
 * is then); its result is readable through UWorld::QueryTraceData during frame k+1 only. The
 * handle is valid (UWorld::IsTraceHandleValid) in frames k and k+1 and invalid after; a
 * handle of another world is never valid in this one.
 */
struct ENGINE_API FTraceHandle
{
	union
	{
		struct
		{
			uint32 Index;
			uint32 FrameNumber;
		} _Data;
		uint64 _Handle;
	};
	// The world that issued it (0: none).
	uint32 WorldSerial = 0;

	FTraceHandle() : _Handle(0) {}
	FTraceHandle(uint32 InFrameNumber, uint32 InIndex, uint32 InWorldSerial)
	{
		_Data.FrameNumber = InFrameNumber;
		_Data.Index = InIndex;
		WorldSerial = InWorldSerial;
	}

	bool IsValid() const { return WorldSerial != 0; }
	void Invalidate() { _Handle = 0; WorldSerial = 0; }
	bool operator==(const FTraceHandle& Other) const { return _Handle == Other._Handle && WorldSerial == Other.WorldSerial; }
	bool operator!=(const FTraceHandle& Other) const { return !(*this == Other); }
};

struct FTraceDatum;
struct FOverlapDatum;

DECLARE_DELEGATE_TwoParams(FTraceDelegate, const FTraceHandle&, FTraceDatum&);
DECLARE_DELEGATE_TwoParams(FOverlapDelegate, const FTraceHandle&, FOverlapDatum&);

// An asynchronous trace or sweep: what was asked and, once run, its hits (as the synchronous
// query of the same kind answers).
struct ENGINE_API FTraceDatum
{
	FTraceDatum() = default;
	FTraceDatum(UWorld* World, const FCollisionShape& InShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& InResponseParam,
		const FCollisionObjectQueryParams& InObjectQueryParam, ECollisionChannel Channel, uint32 InUserData, EAsyncTraceType InTraceType,
		const FVector& InStart, const FVector& InEnd, const FQuat& InRot, uint32 FrameCounter)
		: PhysWorld(World), Shape(InShape), CollisionParams(Params), ResponseParams(InResponseParam), ObjectQueryParams(InObjectQueryParam),
		TraceChannel(Channel), Start(InStart), End(InEnd), Rot(InRot), TraceType(InTraceType), UserData(InUserData), FrameNumber(FrameCounter)
	{
	}

	TWeakObjectPtr<UWorld> PhysWorld;
	FCollisionShape Shape;
	FCollisionQueryParams CollisionParams;
	FCollisionResponseParams ResponseParams;
	FCollisionObjectQueryParams ObjectQueryParams;
	ECollisionChannel TraceChannel = ECC_WorldStatic;
	FVector Start = FVector::ZeroVector;
	FVector End = FVector::ZeroVector;
	FQuat Rot = FQuat::Identity;
	EAsyncTraceType TraceType = EAsyncTraceType::Single;
	// Set for profile queries: the profile's object type and responses apply.
	FName ProfileName;
	TArray<FHitResult> OutHits;
	FTraceDelegate Delegate;
	uint32 UserData = 0;
	uint32 FrameNumber = 0;
	bool bOverlapQuery = false;
};

// An asynchronous overlap query and, once run, its results.
struct ENGINE_API FOverlapDatum
{
	TWeakObjectPtr<UWorld> PhysWorld;
	FCollisionShape Shape;
	FCollisionQueryParams CollisionParams;
	FCollisionResponseParams ResponseParams;
	ECollisionChannel TraceChannel = ECC_WorldStatic;
	FVector Pos = FVector::ZeroVector;
	FQuat Rot = FQuat::Identity;
	TArray<FOverlapResult> OutOverlaps;
	FOverlapDelegate Delegate;
	uint32 UserData = 0;
	uint32 FrameNumber = 0;
};
