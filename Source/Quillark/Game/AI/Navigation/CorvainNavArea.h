#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyPathFollowingTypes.h"
#include "NavAreas/NavArea.h"
#include "CorvainNavArea.generated.h"

/**
 * A navigation area that says what crossing it needs (a jump, a climb, flight, a drop): the set
 * CorvainAreaFlags is combined into one flag byte when the area is initialised, which content asks
 * the area for and which becomes the area's navigation flags, so the path points an enemy walks
 * carry it.
 */
UCLASS(Blueprintable)
class QUILLARK_API UCorvainNavArea : public UNavArea
{
	GENERATED_BODY()

public:
	UCorvainNavArea();

	virtual void InitializeArea() override;

	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	ECorvainNavAreaFlags GetCorvainAreaFlags() const { return ECorvainNavAreaFlags(CombinedFlags); }

	// Whether the area's flags share a bit with Flags (never for Untraversable).
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	bool HasFlags(ECorvainNavAreaFlags Flags) const { return (CombinedFlags & uint8(Flags)) != 0; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "NavArea")
	TSet<ECorvainNavAreaFlags> CorvainAreaFlags;

private:
	void ApplyFlags();

	uint8 CombinedFlags = uint8(ECorvainNavAreaFlags::Traversable);
};
