/*
 * Builds in code what game content would otherwise supply, so that the tests can run the game's
 * own widgets, game modes and managers. The game modes only choose classes, and the game instance
 * creates its save game directly. Each widget builds its tree in NativeOnInitialized after the
 * parent's version has run, and stores the parts in the members through which they are reached
 * later. NumbersByRow and Total then read the displayed texts back for the tests to compare.
 */
#include "PlayerControllerTestTypes.h"

#include "Blueprint/WidgetTree.h"
#include "Components/SizeBox.h"

#include "Animation/WidgetAnimation.h"
#include "Components/BoxComponent.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/GridPanel.h"
#include "Components/GridSlot.h"
#include "Components/TextBlock.h"
#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"
#include "ZRNBaseProgressBar.h"
#include "ZRNComplexProgressBar.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/CorvainSocialManager.h"

AControllerTestGameMode::AControllerTestGameMode()
{
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	GameStateClass = ACorvainGameState::StaticClass();
	DefaultPawnClass = nullptr;
}

void UTestQueueTutorialPanel::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// One size box is both the root and the content slot. A size box holds a single child, so the
	// panel shows one piece of content at a time.
	USizeBox* Slot = WidgetTree->ConstructWidget<USizeBox>();
	WidgetTree->RootWidget = Slot;
	SetContentSlot(Slot);
}

void UControllerTestGameInstance::Init()
{
	// Calls the engine's Init directly and so steps over UCorvainGameInstance::Init; none of that
	// class's own start-up runs. The save game therefore has to be made here, and it begins with
	// its class defaults.
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}

// Init makes neither this manager nor the activities manager, so a test that needs one has to ask
// for it. A second call replaces the manager of the first.
UCorvainSocialManager* UControllerTestGameInstance::CreateSocialManager()
{
	SocialManager = NewObject<UCorvainSocialManager>(this);
	return SocialManager;
}

UActivitiesManager* UControllerTestGameInstance::CreateActivitiesManager()
{
	ActivitiesManager = NewObject<UActivitiesManager>(this);
	// Initialised before it is returned, so the caller gets a manager that is ready to use.
	ActivitiesManager->Initialize();
	return ActivitiesManager;
}

APOITestActor::APOITestActor()
{
	// The component is named SensorBox but the property is Sensor, so a lookup by the property's
	// name cannot succeed by matching the component's name instead.
	Sensor = CreateDefaultSubobject<UBoxComponent>(TEXT("SensorBox"));
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

ACheatingControllerTestGameMode::ACheatingControllerTestGameMode()
{
	// The base constructor has already run, so this replaces only the controller class and keeps
	// the game state class and the absence of a default pawn.
	PlayerControllerClass = ACheatingTestController::StaticClass();
}

APlayerStateControllerTestGameMode::APlayerStateControllerTestGameMode()
{
	PlayerStateClass = ACorvainPlayerState::StaticClass();
}

void UTestDamageNumber::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Text_Number = WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Text_Number"));
	WidgetTree->RootWidget = Text_Number;
	// Starts hidden, so NumbersByRow reports an empty text for this number until something shows
	// it.
	SetVisibility(ESlateVisibility::Collapsed);
}

void UTestEnemyHealthBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UCanvasPanel* Root = WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
	WidgetTree->RootWidget = Root;
	ProgressBar = WidgetTree->ConstructWidget<UZRNBaseProgressBar>(UZRNBaseProgressBar::StaticClass(), TEXT("ProgressBar"));
	ProgressBar_Stun = WidgetTree->ConstructWidget<UZRNBaseProgressBar>(UZRNBaseProgressBar::StaticClass(), TEXT("ProgressBar_Stun"));
	Text_CumulativeDamage = WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Text_CumulativeDamage"));
	Grid_DamageNumbers = WidgetTree->ConstructWidget<UGridPanel>(UGridPanel::StaticClass(), TEXT("Grid_DamageNumbers"));
	for (UWidget* Child : TArray<UWidget*>({ProgressBar, ProgressBar_Stun, Text_CumulativeDamage, Grid_DamageNumbers}))
	{
		Root->AddChildToCanvas(Child);
	}
	for (int32 Row = 0; Row < 3; ++Row)
	{
		// The three numbers go into column 0, Number0 on row 0 down to Number2 on row 2. These are
		// only their starting rows.
		Grid_DamageNumbers->AddChildToGrid(CreateWidget<UTestDamageNumber>(this, UTestDamageNumber::StaticClass(), FName(*FString::Printf(TEXT("Number%d"), Row))), Row, 0);
	}
	BlinkOut = NewObject<UWidgetAnimation>(this, TEXT("BlinkOut"));
	FWidgetAnimationTrack Track;
	// Each key is a time and a value: 1 at the start and 0 after half a second, which is where the
	// animation ends.
	Track.Keys.Add({0.f, 1.f});
	Track.Keys.Add({0.5f, 0.f});
	BlinkOut->Tracks.Add(Track);
}

TArray<FString> UTestEnemyHealthBar::NumbersByRow() const
{
	TArray<FString> Texts;
	// One text per child, filled by the row in the child's slot and not by its index, so a number
	// that has moved is reported where it now stands. If only the third child is visible, on row 0
	// with the text 15, the result is 15 followed by two empty texts.
	Texts.SetNum(Grid_DamageNumbers->GetChildrenCount());
	for (int32 Index = 0; Index < Grid_DamageNumbers->GetChildrenCount(); ++Index)
	{
		const UDamageNumberWidget* Number = Cast<UDamageNumberWidget>(Grid_DamageNumbers->GetChildAt(Index));
		const UGridSlot* Slot = Cast<UGridSlot>(Number->Slot);
		// Hidden numbers leave their row empty, and a row beyond the number of children is
		// skipped, since it has no entry in Texts.
		if (Slot != nullptr && Texts.IsValidIndex(Slot->Row) && Number->IsVisible())
		{
			Texts[Slot->Row] = Number->Text_Number->GetText().ToString();
		}
	}
	return Texts;
}

FString UTestEnemyHealthBar::Total() const
{
	return Text_CumulativeDamage->GetText().ToString();
}

void UTestEnemyIndicator::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UCanvasPanel* Root = WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
	WidgetTree->RootWidget = Root;
	EnemyPointerWidget = CreateWidget<UEnemyPointerWidget>(this, UEnemyPointerWidget::StaticClass(), TEXT("EnemyPointerWidget"));
	UCanvasPanelSlot* Slot = Root->AddChildToCanvas(EnemyPointerWidget);
	// Equal minimum and maximum anchors make a point, so the size below is a real 32 by 32 and not
	// a margin. With the alignment at one half, the arrow on a 1920 by 1080 canvas spans 944 to
	// 976 across and 524 to 556 down.
	Slot->SetAnchors(FAnchors(0.5f, 0.5f, 0.5f, 0.5f));
	Slot->SetAlignment(FVector2D(0.5f, 0.5f));
	Slot->SetSize(FVector2D(32.f, 32.f));
}

void UTestPlayerHealthBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	BarConstraints = WidgetTree->ConstructWidget<USizeBox>(USizeBox::StaticClass(), TEXT("BarConstraints"));
	// So large that the cap does not restrict the inner box until a lower one is set.
	BarConstraints->SetMaxDesiredWidth(100000.f);
	WidgetTree->RootWidget = BarConstraints;
	SizeBox_HealthBar = WidgetTree->ConstructWidget<USizeBox>(USizeBox::StaticClass(), TEXT("SizeBox_HealthBar"));
	BarConstraints->AddChild(SizeBox_HealthBar);
	UHorizontalBox* Row = WidgetTree->ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), TEXT("Row"));
	SizeBox_HealthBar->AddChild(Row);
	HealthBar = WidgetTree->ConstructWidget<UZRNComplexProgressBar>(UZRNComplexProgressBar::StaticClass(), TEXT("HealthBar"));
	CanvasPanel_DefaultMaxHealth = WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("CanvasPanel_DefaultMaxHealth"));
	HealthBar_Extra = WidgetTree->ConstructWidget<UZRNComplexProgressBar>(UZRNComplexProgressBar::StaticClass(), TEXT("HealthBar_Extra"));
	Row->AddChildToHorizontalBox(HealthBar);
	// Children are laid out from left to right in the order they are added, so this call has to
	// stay between the two bars. The padding puts 4 + 4 = 8 units between them on top of the
	// panel's own width.
	Row->AddChildToHorizontalBox(CanvasPanel_DefaultMaxHealth)->SetPadding(FMargin(4.f, 0.f, 4.f, 0.f));
	Row->AddChildToHorizontalBox(HealthBar_Extra);
}
