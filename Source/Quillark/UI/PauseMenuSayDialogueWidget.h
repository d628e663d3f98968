#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UI/CorvainWidgetBase.h"
#include "PauseMenuSayDialogueWidget.generated.h"

class UPauseMenuSayParagraphWidget;
class UVerticalBox;

/*
 * The pause menu's log of a dialogue sequence: one paragraph widget per run of lines by the same
 * speaker (speakers compared ignoring case), from the subtitle database in the player's subtitle
 * language or the one named. Each new speaker flips the indent flag, given to the paragraph that
 * run ends; the last paragraph takes the flag as it stands (so A, B, C give true, false, false).
 */
UCLASS(Blueprintable)
class QUILLARK_API UPauseMenuSayDialogueWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	// Refills the log; a sequence, language or lines that cannot be found leave it empty.
	UFUNCTION(BlueprintCallable, Category = "Dialogue", meta = (WorldContext = "WorldContextObject"))
	void SetDialogueForSequence(FName SequenceName, const FText& EntrySeparator, UObject* WorldContextObject, const FString& LanguageOverride);

	const TArray<UPauseMenuSayParagraphWidget*>& GetParagraphs() const { return ParagraphWidgetList; }

protected:
	UPROPERTY(EditAnywhere, Category = "Dialogue")
	TSubclassOf<UPauseMenuSayParagraphWidget> ParagraphWidgetType;
	// Shows the paragraphs; without it they are made and listed but shown nowhere.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Dialogue", meta = (BindWidgetOptional, EditConst))
	UVerticalBox* ParagraphVerticalBox = nullptr;
	UPROPERTY(BlueprintReadOnly, Instanced, Category = "Dialogue")
	TArray<UPauseMenuSayParagraphWidget*> ParagraphWidgetList;

private:
	void AddParagraphWidget(const FString& Speaker, const FString& Text, bool bIndent);
};
