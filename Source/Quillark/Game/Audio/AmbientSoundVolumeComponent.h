#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickHandle.h"
#include "Components/ActorComponent.h"
#include "AmbientSoundVolumeComponent.generated.h"

class ACorvainPlayerController;
class APawn;
class APlayerCharacter;
class UAkAmbientSoundComponent;
class UAkAudioEvent;
class UAkComponent;
class UPrimitiveComponent;
struct FHitResult;

// Plays its volume's ambience from a point that follows the local player: on the volume's shape
// nearest the player while outside, on the player while inside; posts one-shots as the local
// player enters and leaves. Other actors, and the other player in co-op, change nothing.
UCLASS(ClassGroup = (Audio), config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAmbientSoundVolumeComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAmbientSoundVolumeComponent();

protected:
	// The ambience; without it only the enter and exit events play.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* Sound = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* EnterAudioEvent = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* ExitAudioEvent = nullptr;
	// The ambience's occlusion refresh while the player is outside.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float OcclusionRefreshInterval = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float ObstructionOffset = 0.f;
	// The owner's primitive component that is the volume's shape.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	FName OverlapShapeName;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool DrawEmitter = false;
	UPROPERTY(BlueprintReadOnly, Transient, Instanced, Category = "Audio")
	UAkAmbientSoundComponent* ExternalSoundPlayback = nullptr;

public:
	UPROPERTY(Transient, Instanced)
	UAkComponent* InternalSoundPlayback = nullptr;
	UPROPERTY(Transient, Instanced)
	UPrimitiveComponent* VolumeShape = nullptr;
	UPROPERTY(Transient)
	APlayerCharacter* LocalPlayerCharacter = nullptr;
	UPROPERTY(Transient)
	ACorvainPlayerController* LocalPlayerController = nullptr;
	UPROPERTY(Transient)
	bool bIsPlayerInside = false;
	UPROPERTY(Transient)
	FVector ExternalSoundLocation = FVector::ZeroVector;

	UAkAmbientSoundComponent* GetExternalSoundPlayback() const { return ExternalSoundPlayback; }

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void RegisterComponentTickFunctions(bool bRegister) override;
	virtual void SetComponentTickEnabled(bool bEnabled) override;

private:
	UFUNCTION()
	void BeginComponentOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);
	UFUNCTION()
	void EndComponentOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
	UFUNCTION()
	void OnBeginOverlap(AActor* OverlappedActor, AActor* OtherActor);
	UFUNCTION()
	void OnEndOverlap(AActor* OverlappedActor, AActor* OtherActor);
	UFUNCTION()
	void OnLocalPlayerPossessed(APawn* PossessedPawn);

	// Whether the local player character is known; subscribes to the controller's possession once.
	bool TryFindLocalPlayerCharacter();
	void FindVolumeShape();
	void CreateExternalPlayback();

	FZRNAggregateTickHandle AggregateTickHandle;
	FDelegateHandle PossessHandle;
};
