#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "CorvainAmbientSound.generated.h"

class UAkAmbientSoundComponent;

// A placed ambience: one ambient sound that starts at begin play, or by itself within its
// event's reach (the sound's own range test), with start and stop for scripts.
UCLASS(config = Engine)
class QUILLARK_API ACorvainAmbientSound : public AActor
{
	GENERATED_BODY()

public:
	ACorvainAmbientSound();
	explicit ACorvainAmbientSound(const FObjectInitializer& ObjectInitializer);

	// Kept so that old content loads; nothing reads it.
	UPROPERTY()
	UObject* AkAudioEvent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Audio")
	UAkAmbientSoundComponent* AkComponent = nullptr;
	// Copied to the sound at begin play.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool StopWhenOwnerIsDestroyed = true;
	// Activate (and, without the distance trigger, start) the sound at begin play.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool AutoPost = true;
	// The sound starts and stops itself by the listener's distance.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool UseEventMaxDistanceAsTrigger = true;

	UFUNCTION(BlueprintCallable, BlueprintCosmetic, Category = "Audio")
	void StartAmbientSound();
	UFUNCTION(BlueprintCallable, BlueprintCosmetic, Category = "Audio")
	void StopAmbientSound();

	virtual void PostLoad() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void PostInitializeComponents() override;

protected:
	void StartPlaying();
	void StopPlaying();
	bool IsCurrentlyPlaying() const;

private:
	void SetUpComponent();
};
