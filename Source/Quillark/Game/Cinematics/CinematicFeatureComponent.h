#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CinematicFeatureComponent.generated.h"

class ACharacter;
class APlayerController;

// One feature of a cinematic actor (content's): told of each step of the cinematic, started in
// StartPriority order and stopped in StopPriority order; it may forbid a skip.
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicFeatureComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UCinematicFeatureComponent();

	// The owning cinematic's initiator.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	AActor* GetInitiatorActor() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	ACharacter* GetInitiatorCharacter() const;
	// The owning cinematic's running controller, or null.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	APlayerController* GetCinematicPlayerController() const;

	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void TickCinematic(float DeltaTime);
	virtual void TickCinematic_Implementation(float DeltaTime) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void CompleteCinematic();
	virtual void CompleteCinematic_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void StopCinematic();
	virtual void StopCinematic_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void PrepareStopCinematic();
	virtual void PrepareStopCinematic_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void SkipCinematic(FName SkipGate);
	virtual void SkipCinematic_Implementation(FName SkipGate) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void RunCinematic();
	virtual void RunCinematic_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void SetupCinematic();
	virtual void SetupCinematic_Implementation() {}
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void CannotStartCinematic(APlayerController* InPlayerController, AActor* InInitiatorActor);
	virtual void CannotStartCinematic_Implementation(APlayerController* InPlayerController, AActor* InInitiatorActor) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void StartCinematic();
	virtual void StartCinematic_Implementation() {}

	// Whether the cinematic may be skipped now, as far as this feature goes.
	virtual bool IsSkippable() const { return true; }

	// Lower starts first.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Cinematic")
	int32 StartPriority = 0;
	// Lower stops first.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Cinematic")
	int32 StopPriority = 0;
};
