#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Engine/LatentActionManager.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "WorldCollision.h"
#include "AsyncRaycastHelperLibrary.generated.h"

class AActor;
class UObject;

// One line trace of an asynchronous batch: what to trace and, once answered, what it hit.
USTRUCT(BlueprintType)
struct QUILLARK_API FAsyncRaycast
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Raycast")
	FVector Start = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Raycast")
	FVector End = FVector::ZeroVector;

	// Matches the answer to this element.
	FTraceHandle TraceHandle;

	// The first hit; written only when the trace hit something.
	UPROPERTY(BlueprintReadOnly, Category = "Raycast")
	FHitResult HitResult;

	UPROPERTY(BlueprintReadOnly, Category = "Raycast")
	bool HitReturn = false;

	// The answer arrived (or can no longer arrive).
	bool bCompleted = false;
};

/*
 * Runs a batch of line traces on the world's asynchronous trace queue and resumes the calling
 * node once every one of them has answered.
 *
 * The node's action keeps its own copy of the batch and writes the results into the caller's
 * array once, when the batch completes and the callback target still lives; a trace whose handle
 * expired without an answer counts as answered without a hit, so the node never waits for ever.
 */
UCLASS()
class QUILLARK_API UAsyncRaycastHelperLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Collision", meta = (Latent, LatentInfo = "LatentInfo", WorldContext = "WorldContext"))
	static void RaycastAsync(UObject* WorldContext, UPARAM(ref) TArray<FAsyncRaycast>& AsyncRaycasts, TEnumAsByte<ETraceTypeQuery> TraceChannel, bool bTraceComplex, bool bIgnoreSelf, const TArray<AActor*>& ActorsToIgnore, FLatentActionInfo LatentInfo);

private:
	static FCollisionQueryParams MakeQueryParams(const UObject* WorldContext, bool bTraceComplex, bool bIgnoreSelf, const TArray<AActor*>& ActorsToIgnore);
	static void OnTraceDone(const FTraceHandle& Handle, FTraceDatum& Datum, TWeakObjectPtr<UWorld> World, FWeakObjectPtr CallbackTarget, int32 UUID);
};
