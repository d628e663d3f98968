#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainTutorialWidget.h"
#include "DebugTutorialWidget.generated.h"

// Content's logic of a tutorial until content scripts exist: it ends ShowSeconds after it starts.
UCLASS(Blueprintable)
class QUILLARK_API UDebugTutorialWidget : public UCorvainTutorialWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tutorial")
	float ShowSeconds = 4.f;

	static void InstallContentLogic();

protected:
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	float TimeLeft = -1.f;
};
