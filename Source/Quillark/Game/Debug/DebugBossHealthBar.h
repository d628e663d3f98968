#pragma once

#include "CoreMinimal.h"
#include "UI/BossHealthWidget.h"
#include "DebugBossHealthBar.generated.h"

class UProgressBar;

// Content's logic of the boss bar until content scripts exist: shown while a fight runs, its bar
// filled to the boss's health.
UCLASS(Blueprintable)
class QUILLARK_API UDebugBossHealthBar : public UBossHealthWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Boss", meta = (BindWidgetOptional))
	UProgressBar* Bar = nullptr;

	static void InstallContentLogic();
};
