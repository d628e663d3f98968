#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "PhotoModeManagerComponent.generated.h"

class UBiomeManager;
class UCinematicManagerComponent;
enum class EBiome : uint8;

// The photo mode of one player controller: blocked for a short while after a cinematic ends or
// is skipped and after the biome changes (a new event restarts the time), so that photo mode does
// not open over the fade of a scene change.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPhotoModeManagerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UPhotoModeManagerComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION()
	virtual void OnCinematicEnd(UCinematicManagerComponent* ManagerComp);
	UFUNCTION()
	virtual void OnBiomeChange(EBiome NewBiome);
	virtual void StartBlockTimer(float Duration);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "PhotoMode")
	virtual bool IsPhotoModeBlocked() const { return bPhotoModeBlocked; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float CinematicEndBlockTimer = 1.5f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float BiomeChangedBlockTimer = 3.f;

private:
	TWeakObjectPtr<UCinematicManagerComponent> CinematicManager;
	TWeakObjectPtr<UBiomeManager> BiomeManager;
	float BlockDuration = 1.5f;
	float BlockElapsed = 0.f;
	bool bPhotoModeBlocked = false;
};
