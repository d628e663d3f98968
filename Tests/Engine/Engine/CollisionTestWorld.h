#pragma once

#include "CoreMinimal.h"
#include "CollisionTestActors.h"
#include "EngineTestWorld.h"

class UBoxComponent;
class UCapsuleComponent;
class UPrimitiveComponent;
class USphereComponent;

// A game world with the project's collision profiles loaded; actors with one shape each.
class FCollisionWorldTest : public FEngineWorldTest
{
protected:
	static void SetUpTestSuite();
	static void TearDownTestSuite();

	// An actor whose root is a registered shape at Location; Setup runs before registration.
	ACollisionTestActor* SpawnBox(UWorld* InWorld, const FString& Label, const FVector& Location, const FVector& Extent, FName Profile = TEXT("BlockAll"), TFunction<void(UPrimitiveComponent&)> Setup = nullptr);
	ACollisionTestActor* SpawnSphere(UWorld* InWorld, const FString& Label, const FVector& Location, float Radius, FName Profile = TEXT("BlockAll"), TFunction<void(UPrimitiveComponent&)> Setup = nullptr);
	ACollisionTestActor* SpawnCapsule(UWorld* InWorld, const FString& Label, const FVector& Location, float Radius, float HalfHeight, FName Profile = TEXT("Pawn"), TFunction<void(UPrimitiveComponent&)> Setup = nullptr);
	static UPrimitiveComponent* RootOf(AActor* Actor);
	// Labels of the hits' actors, a '!' after blocking ones and a '@' after start-penetrating ones.
	static FString Describe(const TArray<FHitResult>& Hits);
	// A primitive that overlaps every channel (a trigger volume).
	static void MakeVolume(UPrimitiveComponent& Component);

	// Off: the spawned actor's component events are not bound (it may bind them itself).
	bool bBindEventsOnSpawn = true;

private:
	ACollisionTestActor* SpawnWithRoot(UWorld* InWorld, const FString& Label, const FVector& Location, TFunction<UPrimitiveComponent*(ACollisionTestActor&)> MakeRoot);
};
