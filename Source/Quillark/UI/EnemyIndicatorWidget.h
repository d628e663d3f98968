#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "EnemyIndicatorWidget.generated.h"

class APlayerCharacter;
class UEnemyPointerWidget;

/*
 * Arrows at the screen's edge towards the near enemies out of view that want one: every frame it
 * walks the enemy manager's enemies and places one arrow each on a rectangle inside the screen's
 * edge. The arrows are copies of the template arrow of the layout, reused from frame to frame.
 */
UCLASS(Blueprintable)
class QUILLARK_API UEnemyIndicatorWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	void SetupPlayer(APlayerCharacter* PlayerCharacter) { CachedPlayer = PlayerCharacter; }
	const TArray<UEnemyPointerWidget*>& GetEnemyPointers() const { return EnemyPointers; }

protected:
	virtual void NativeConstruct() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy Indicator", meta = (BindWidgetOptional, EditConst))
	UEnemyPointerWidget* EnemyPointerWidget = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy Indicator", meta = (EditConst))
	APlayerCharacter* CachedPlayer = nullptr;
	// The pool: the template first, then its copies.
	UPROPERTY(Export, Instanced)
	TArray<UEnemyPointerWidget*> EnemyPointers;

private:
	UEnemyPointerWidget* GetEnemyPointerWidget(int32 Index);
};
