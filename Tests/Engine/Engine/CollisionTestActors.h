#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "Engine/HitResult.h"
#include "CollisionTestActors.generated.h"

// An actor that records its collision events as "Label.Event:Other" entries of its Events.
UCLASS()
class ACollisionTestActor : public AActor
{
	GENERATED_BODY()

public:
	ACollisionTestActor();

	virtual void BeginPlay() override;
	virtual void NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved, FVector HitLocation, FVector HitNormal, FVector NormalImpulse, const FHitResult& Hit) override;
	virtual void NotifyActorBeginOverlap(AActor* OtherActor) override;
	virtual void NotifyActorEndOverlap(AActor* OtherActor) override;

	// Binds the component events of a component to this actor's recorders.
	void BindComponentEvents(UPrimitiveComponent* Component);

	UFUNCTION()
	void HandleBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);

	UFUNCTION()
	void HandleEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);

	UFUNCTION()
	void HandleComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit);

	UFUNCTION()
	void HandleActorHit(AActor* SelfActor, AActor* OtherActor, FVector NormalImpulse, const FHitResult& Hit);

	FString Label;
	TArray<FString> Events;
	TArray<FHitResult> SweepResults;
	TArray<bool> HitSelfMoved;
	// Runs in BeginPlay (after the log entry).
	TFunction<void(ACollisionTestActor&)> OnBeginPlayHook;
	// Runs in each begin-overlap handler, after the log entry.
	TFunction<void(ACollisionTestActor&, AActor*)> OnBeginOverlapHook;
	// Run in NotifyHit and in the actor-hit handler, after the log entry.
	TFunction<void(ACollisionTestActor&)> OnNotifyHitHook;
	TFunction<void(ACollisionTestActor&)> OnActorHitHook;
};
