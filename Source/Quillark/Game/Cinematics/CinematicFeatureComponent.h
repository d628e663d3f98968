#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CinematicFeatureComponent.generated.h"

class ACharacter;
class APlayerController;

// One feature of a cinematic actor (content's): told, in StartPriority order, when the cinematic
// starts or is refused.
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicFeatureComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The owning cinematic's initiator.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	AActor* GetInitiatorActor() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	ACharacter* GetInitiatorCharacter() const;
	// The owning cinematic's running controller, or null.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	APlayerController* GetCinematicPlayerController() const;

	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void StartCinematic();
	virtual void StartCinematic_Implementation() {}

	UFUNCTION(BlueprintNativeEvent, Category = "Cinematic")
	void CannotStartCinematic(APlayerController* InPlayerController, AActor* InInitiatorActor);
	virtual void CannotStartCinematic_Implementation(APlayerController* InPlayerController, AActor* InInitiatorActor) {}

	// Lower starts first.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Cinematic")
	int32 StartPriority = 0;
};
