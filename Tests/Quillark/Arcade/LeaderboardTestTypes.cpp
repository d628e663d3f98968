/*
 * Builds in code the widget trees that the leaderboard and its rows need, and turns the rows into
 * strings that tests can compare. Both NativeOnInitialized overrides fill widget pointers
 * inherited from the game classes. Rows() later reads the rank and name texts back through them.
 */
#include "LeaderboardTestTypes.h"

#include "Blueprint/WidgetTree.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"

void UTestLeaderboardRow::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UVerticalBox* Root = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("Root"));
	WidgetTree->RootWidget = Root;
	// Addresses of the members, so that the loop fills the inherited fields themselves and not
	// copies of them.
	UTextBlock** Texts[] = {&RankText, &UsernameText, &ScoreText, &PhaseAndRoomText};
	for (UTextBlock** Text : Texts)
	{
		*Text = WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass());
		Root->AddChild(*Text);
	}
}

void UTestLeaderboardWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ItemsContainer = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("ItemsContainer"));
	WidgetTree->RootWidget = ItemsContainer;
	UClass* Class = GetClass();
	// The override belongs to the class, so the lambda captures nothing and finds the widget to
	// count on through Self.
	Class->SetScriptOverride(TEXT("OnScroll"), [](UObject* Self, void*) { ++static_cast<UTestLeaderboardWidget*>(Self)->Scrolls; });
	Class->SetScriptOverride(TEXT("ProgressScrollAcceleration"), [](UObject* Self, void*) { ++static_cast<UTestLeaderboardWidget*>(Self)->Accelerations; });
}

TArray<FString> UTestLeaderboardWidget::Rows() const
{
	TArray<FString> Result;
	for (const USocialChallengeLeaderboardItemWidget* Row : GetScoreWidgets())
	{
		if (Row->GetVisibility() == ESlateVisibility::Hidden)
		{
			Result.Add(TEXT("-"));
			continue;
		}
		Result.Add(FString::Printf(TEXT("%s %s"), *Row->RankText->GetText().ToString(), *Row->UsernameText->GetText().ToString()));
	}
	return Result;
}
