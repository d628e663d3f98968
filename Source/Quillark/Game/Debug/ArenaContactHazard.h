#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/ContactHazardBase.h"
#include "ArenaContactHazard.generated.h"

class UBoxComponent;

// A test map's contact hazard: a box every character overlaps, which reports in the arena's log
// when its effects go on a player and come off ("Arena: <hazard> effects on|off Player_<n>").
UCLASS()
class QUILLARK_API AArenaContactHazard : public AContactHazardBase
{
	GENERATED_BODY()

public:
	AArenaContactHazard();

	virtual void BeginPlay() override;

	UPROPERTY(VisibleAnywhere, Category = "Hazard")
	UBoxComponent* Field = nullptr;

	// Half the box's size.
	UPROPERTY(EditAnywhere, Category = "Hazard")
	FVector FieldExtent = FVector(100.f, 100.f, 100.f);

private:
	UFUNCTION()
	void OnAdded(UObject* AddedTo, const TArray<TSubclassOf<UGameplayEffect>>& EffectsAdded);
	UFUNCTION()
	void OnRemoved(ABasePlayerCharacter* PlayerCharacter);

	void Report(const AActor* Player, const TCHAR* State) const;
};
