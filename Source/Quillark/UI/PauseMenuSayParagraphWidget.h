#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "PauseMenuSayParagraphWidget.generated.h"

// One paragraph of the pause menu's dialogue log: a speaker's run of lines. Content lays it out
// from the three properties when SetupWidget fires.
UCLASS(Blueprintable)
class QUILLARK_API UPauseMenuSayParagraphWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	void SetupSayText(const FString& Speaker, const FString& Text, bool bIndent);

	const FString& GetSaySpeaker() const { return SaySpeaker; }
	const FString& GetSayText() const { return SayText; }
	bool IsIndented() const { return IndentParagraph; }

protected:
	UFUNCTION(BlueprintImplementableEvent, Category = "Dialogue")
	void SetupWidget();

	UPROPERTY(BlueprintReadOnly, Category = "Dialogue")
	FString SaySpeaker;
	UPROPERTY(BlueprintReadOnly, Category = "Dialogue")
	FString SayText;
	UPROPERTY(BlueprintReadOnly, Category = "Dialogue")
	bool IndentParagraph = false;
};
