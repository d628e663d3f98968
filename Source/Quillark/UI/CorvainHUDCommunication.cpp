// The HUD's communication queue: notifications and tutorials, one of each on the screen at a time.
#include "UI/CorvainHUD.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Cinematics/CinematicsBlueprintLibrary.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Social/CorvainSocialManager.h"
#include "HAL/IConsoleManager.h"
#include "Components/ContentWidget.h"
#include "UI/CipherglyphWidget.h"
#include "UI/CorvainTutorialPanel.h"
#include "UI/CorvainTutorialWidget.h"
#include "UI/FocusLostWidget.h"
#include "UI/GameHUDWidget.h"
#include "UI/JoiningInviteScreen.h"
#include "UI/NetworkErrorTutorialWidget.h"
#include "UI/NotificationWidget.h"
#include "UI/OverlayHUD_Base.h"
#include "UI/PauseMenu.h"
#include "UI/PeripheralDisconnectWidget.h"
#include "UI/TutorialLoadAction.h"
#include "ZRNScreenManager.h"

namespace
{
	// Queues notifications and tutorials for the HUD and shows them one at a time per kind. The
	// static entry points find the HUD from a world context and append to CommunicationQueue, and
	// nothing is put on screen at that moment. DispatchCommunication later moves an entry into its
	// free slot, ActiveCommunication for notices or ActiveTutorial for tutorial panels.
	// CommunicationComplete empties the slot, which lets the next entry of that kind through.
	// Entries leave the queue before they are shown, so the queue holds just what is waiting.
	TAutoConsoleVariable<int32> CVarCommsDurationMinLimit(TEXT("Corvain.CommsDurationMinLimit"), 1, TEXT("Minimum number of comms messages queued to start adjusting duration"));
	TAutoConsoleVariable<int32> CVarCommsDurationMaxLimit(TEXT("Corvain.CommsDurationMaxLimit"), 5, TEXT("Number of comms messages queued to apply maximum duration adjustment"));
	TAutoConsoleVariable<float> CVarCommsDurationMinModifier(TEXT("Corvain.CommsDurationMinModifier"), 0.5f, TEXT("Duration multiplier to apply when minimum amount of comms messages are queued"));
	TAutoConsoleVariable<float> CVarCommsDurationMaxModifier(TEXT("Corvain.CommsDurationMaxModifier"), 0.2f, TEXT("Duration multiplier to apply when maximum amount of comms messages are queued"));

	// Screens over which no communication shows.
	bool HasBlockingScreen(const UZRNScreenManager& Screens)
	{
		const UClass* const BlockingClasses[] = {
			UPauseMenu::StaticClass(),
			UJoiningInviteScreen::StaticClass(),
			UNetworkErrorTutorialWidget::StaticClass(),
			UPeripheralDisconnectWidget::StaticClass(),
			UFocusLostWidget::StaticClass(),
			UCipherglyphWidget::StaticClass(),
		};
		for (const UClass* Class : BlockingClasses)
		{
			// The cast drops const because HasScreenByClass takes a plain UClass pointer; the
			// class itself is not changed here.
			if (Screens.HasScreenByClass(const_cast<UClass*>(Class)))
			{
				return true;
			}
		}
		return false;
	}

	// A null soft class matches any notice; otherwise the paths must be the same.
	bool MatchesClass(const UNotificationWidget* Notification, const TSoftClassPtr<UNotificationWidget>& Class)
	{
		// Comparing paths means the soft class need not be loaded. The match is exact, so a notice
		// of a derived class does not match its parent.
		return IsValid(Notification) && (Class.IsNull() || FSoftObjectPath(Notification->GetClass()) == Class.ToSoftObjectPath());
	}

	// Gives null for a null controller or one of another class, so callers need just one check on
	// the result.
	UPlayerHUDInfo* GetHubOf(const APlayerController* Controller)
	{
		const ACorvainPlayerController* Player = Cast<ACorvainPlayerController>(Controller);
		return IsValid(Player) ? Player->GetHUDInfo() : nullptr;
	}
}

void ACorvainHUD::HUDLogMessage(const UObject* WorldContextObject, const FText& Message, EHUDLogMessageType Type)
{
	const ACorvainHUD* HUD = Get(WorldContextObject);
	if (UPlayerHUDInfo* Hub = HUD != nullptr ? GetHubOf(HUD->PlayerOwner) : nullptr)
	{
		Hub->AddLogMessage(Message, Type);
	}
}

void ACorvainHUD::HUDShowNotification(const UObject* WorldContextObject, UNotificationWidget* Notification)
{
	ACorvainHUD* HUD = Get(WorldContextObject);
	if (HUD != nullptr && IsValid(Notification))
	{
		HUD->AddNotification(Notification);
	}
}

// Creates the notice for the HUD's own player and queues it. The widget is returned even when
// AddNotification turns it away, so a non-null result does not prove that it will be shown.
UNotificationWidget* ACorvainHUD::HUDShowNotificationByClass(const UObject* WorldContextObject, TSubclassOf<UNotificationWidget> NotificationClass)
{
	ACorvainHUD* HUD = Get(WorldContextObject);
	UClass* Class = NotificationClass.Get();
	// An abstract class cannot be instantiated, so it is refused here, before CreateWidget.
	if (HUD == nullptr || HUD->PlayerOwner == nullptr || Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UNotificationWidget* Notification = CreateWidget<UNotificationWidget>(HUD->PlayerOwner, Class);
	if (Notification != nullptr)
	{
		HUD->AddNotification(Notification);
	}
	return Notification;
}

void ACorvainHUD::HUDShowNotificationMessage(const UObject* WorldContextObject, const FText& Message, bool bLargeComms)
{
	const ACorvainHUD* HUD = Get(WorldContextObject);
	if (HUD == nullptr || Message.IsEmpty())
	{
		return;
	}
	// The text may be set after queueing because AddNotification only stores the entry; the notice
	// is not displayed until a later dispatch.
	if (UNotificationWidget* Notification = HUDShowNotificationByClass(WorldContextObject, bLargeComms ? HUD->LargeMessageNotificationClass : HUD->MessageNotificationClass))
	{
		Notification->SetNotificationMessage(Message);
	}
}

void ACorvainHUD::HUDShowOverlayNotification(const UObject* WorldContextObject, const FText& Message, float Duration)
{
	const ACorvainHUD* HUD = Get(WorldContextObject);
	if (HUD != nullptr && IsValid(HUD->OverlayWidget))
	{
		HUD->OverlayWidget->ShowOverlayCommsMessage(Message, Duration);
	}
}

// Removes waiting notices only. The one on screen stays, and tutorial entries are kept because
// they carry no notification to match. A null class clears out every waiting notice whose widget
// is still valid.
void ACorvainHUD::HUDCancelNotificationByClass(const UObject* WorldContextObject, TSoftClassPtr<UNotificationWidget> NotificationClass)
{
	ACorvainHUD* HUD = Get(WorldContextObject);
	if (HUD == nullptr)
	{
		return;
	}
	// Walks backwards so that RemoveAt shifts only entries already visited; going forwards would
	// skip the one after each removal.
	for (int32 Index = HUD->CommunicationQueue.Num() - 1; Index >= 0; --Index)
	{
		if (MatchesClass(HUD->CommunicationQueue[Index].Notification, NotificationClass))
		{
			HUD->CommunicationQueue.RemoveAt(Index);
		}
	}
}

UNotificationWidget* ACorvainHUD::HUDGetActiveNotification(const UObject* WorldContextObject)
{
	const ACorvainHUD* HUD = Get(WorldContextObject);
	// Only the notice on screen counts here, whereas HUDIsNotificationActive also looks at those
	// still waiting.
	return HUD != nullptr ? HUD->ActiveCommunication : nullptr;
}

bool ACorvainHUD::HUDIsNotificationActive(const UObject* WorldContextObject, TSoftClassPtr<UNotificationWidget> NotificationClass)
{
	const ACorvainHUD* HUD = Get(WorldContextObject);
	if (HUD == nullptr)
	{
		return false;
	}
	return MatchesClass(HUD->ActiveCommunication, NotificationClass)
		|| HUD->CommunicationQueue.ContainsByPredicate([&NotificationClass](const FCommunicationQueueEntry& Entry) { return MatchesClass(Entry.Notification, NotificationClass); });
}

// Shortens notices as more of them wait, moving linearly from the minimum modifier to the maximum
// one. With the defaults 1, 5, 0.5 and 0.2: none waiting gives 1, one gives 0.5, three give 0.5 -
// 0.3 * 0.5 = 0.35, and five or more give 0.2.
float ACorvainHUD::HUDGetNotificationDurationModifier(const UObject* WorldContextObject)
{
	const ACorvainHUD* HUD = Get(WorldContextObject);
	if (HUD == nullptr)
	{
		return 1.f;
	}
	// Tutorials and notices whose widget is gone do not count, nor does the notice on screen,
	// which has already left the queue.
	const int32 Waiting = HUD->CommunicationQueue.FilterByPredicate([](const FCommunicationQueueEntry& Entry) { return IsValid(Entry.Notification); }).Num();
	const int32 MinLimit = CVarCommsDurationMinLimit.GetValueOnGameThread();
	const int32 MaxLimit = CVarCommsDurationMaxLimit.GetValueOnGameThread();
	const float MinModifier = CVarCommsDurationMinModifier.GetValueOnGameThread();
	const float MaxModifier = CVarCommsDurationMaxModifier.GetValueOnGameThread();
	// A NaN fails both comparisons with 0, so only a number at or above 0 gets through.
	if (Waiting < MinLimit || MaxLimit < MinLimit || !(MinModifier >= 0.f) || !(MaxModifier >= 0.f))
	{
		return 1.f;
	}
	// Besides saving work, this keeps two infinite modifiers from reaching the subtraction below,
	// where infinity minus infinity would give NaN.
	if (MinModifier == MaxModifier)
	{
		return MinModifier;
	}
	// Equal limits would divide by zero, so reaching that single limit applies the maximum
	// modifier at once. The clamp holds the result at the maximum modifier when more notices wait
	// than MaxLimit.
	const float Alpha = MinLimit == MaxLimit ? 1.f : FMath::Clamp(float(Waiting - MinLimit) / float(MaxLimit - MinLimit), 0.f, 1.f);
	return MinModifier + (MaxModifier - MinModifier) * Alpha;
}

void ACorvainHUD::HUDShowTutorial(const UObject* WorldContextObject, TSubclassOf<UCorvainTutorialWidget> Tutorial, UCorvainTutorialWidget*& Widget)
{
	// Cleared first so that the caller's output is null on every early return.
	Widget = nullptr;
	ACorvainHUD* HUD = Get(WorldContextObject);
	UClass* Class = Tutorial.Get();
	if (HUD == nullptr || Class == nullptr || HUD->PlayerOwner == nullptr)
	{
		return;
	}
	HUD->bTutorialActivatedInRoom = true;
	// An abstract class yields a null widget, yet an entry is still added and announced; the
	// dispatcher passes over it.
	UCorvainTutorialWidget* Created = Class->HasAnyClassFlags(CLASS_Abstract) ? nullptr : CreateWidget<UCorvainTutorialWidget>(HUD->PlayerOwner, Class);
	FCommunicationQueueEntry& Entry = HUD->CommunicationQueue.AddDefaulted_GetRef();
	Entry.Tutorial = Created;
	// Listeners run after the entry is in the queue, so they can already find it there. Entry must
	// not be used past this call, since a listener that adds to the queue may move its storage.
	HUD->OnTutorialQueued.Broadcast(Created);
	Widget = Created;
}

// Reserves a place in the queue right away and starts a latent load. The entry carries an id
// instead of a widget until CreateLoadedTutorial fills it in, so the tutorial keeps its turn
// however long the load takes.
void ACorvainHUD::HUDShowTutorialAsync(const UObject* WorldContextObject, TSoftClassPtr<UCorvainTutorialWidget> TutorialClass, FLatentActionInfo LatentInfo)
{
	ACorvainHUD* HUD = Get(WorldContextObject);
	UWorld* World = HUD != nullptr ? HUD->GetWorld() : nullptr;
	// Kept as the node has always been: a null class neither queues nor continues the caller.
	if (World == nullptr || TutorialClass.IsNull())
	{
		return;
	}
	HUD->bTutorialActivatedInRoom = true;
	const int32 LoadingId = HUD->NextCommunicationLoadingId;
	// Wraps to 0 instead of overflowing, so ids stay non-negative and never collide with -1, which
	// CreateLoadedTutorial writes once a load is finished.
	HUD->NextCommunicationLoadingId = LoadingId == MAX_int32 ? 0 : LoadingId + 1;
	FCommunicationQueueEntry& Entry = HUD->CommunicationQueue.AddDefaulted_GetRef();
	Entry.LoadingId = LoadingId;
	Entry.bLoadingTutorial = true;
	// The latent action manager takes ownership of the action and deletes it when it is done. The
	// loading id doubles as the action's id, which keeps several loads for the same HUD apart.
	World->GetLatentActionManager().AddNewAction(HUD, LoadingId, new FTutorialLoadAction(TutorialClass.ToSoftObjectPath(), *HUD, LoadingId, LatentInfo));
}

UCorvainTutorialPanel* ACorvainHUD::HUDGetActiveTutorial(const UObject* WorldContextObject)
{
	const ACorvainHUD* HUD = Get(WorldContextObject);
	return HUD != nullptr ? HUD->ActiveTutorial : nullptr;
}

bool ACorvainHUD::HUDIsTutorialActive(const UObject* WorldContextObject)
{
	return HUDGetActiveTutorial(WorldContextObject) != nullptr;
}

// True when a tutorial other than the one on screen has a widget waiting. An entry that is still
// loading has no widget yet and does not count.
bool ACorvainHUD::HUDIsTutorialQueued(const UObject* WorldContextObject)
{
	const ACorvainHUD* HUD = Get(WorldContextObject);
	if (HUD == nullptr)
	{
		return false;
	}
	const UCorvainTutorialWidget* Shown = IsValid(HUD->ActiveTutorial) ? HUD->ActiveTutorial->GetTutorialWidget() : nullptr;
	return HUD->CommunicationQueue.ContainsByPredicate([Shown](const FCommunicationQueueEntry& Entry) { return IsValid(Entry.Tutorial) && Entry.Tutorial != Shown; });
}

bool ACorvainHUD::HUDWasTutorialActivatedInCurrentRoom(const UObject* WorldContextObject)
{
	const ACorvainHUD* HUD = Get(WorldContextObject);
	return HUD != nullptr && HUD->bTutorialActivatedInRoom;
}

// Ends the tutorial on screen and drops the waiting ones, loads in progress included. Notices are
// untouched.
void ACorvainHUD::CancelAllTutorials(const UObject* WorldContextObject)
{
	ACorvainHUD* HUD = Get(WorldContextObject);
	if (HUD == nullptr)
	{
		return;
	}
	HUD->EndTutorial();
	for (int32 Index = HUD->CommunicationQueue.Num() - 1; Index >= 0; --Index)
	{
		const FCommunicationQueueEntry& Entry = HUD->CommunicationQueue[Index];
		// Taking out a loading entry also cancels its outcome: when the load finishes,
		// CreateLoadedTutorial finds no entry with that id and returns null.
		if (Entry.bLoadingTutorial || IsValid(Entry.Tutorial))
		{
			HUD->CommunicationQueue.RemoveAt(Index);
		}
	}
}

// Asks the panel to end but leaves ActiveTutorial set; CommunicationComplete or ResetCommunication
// clears it.
void ACorvainHUD::EndTutorial()
{
	if (IsValid(ActiveTutorial))
	{
		ActiveTutorial->EndTutorial();
	}
}

// Expects a non-null widget, as it is dereferenced at once; both callers check this first.
void ACorvainHUD::AddNotification(UNotificationWidget* Notification)
{
	// Another player's notice is made but never queued, as callers have always had it.
	if (Notification->GetOwningPlayer() != PlayerOwner || AreNotificationsBlocked())
	{
		return;
	}
	CommunicationQueue.AddDefaulted_GetRef().Notification = Notification;
}

// Turns a loading entry into a showable one and returns its widget. Null means that the entry was
// cancelled, the class was unusable or no widget could be made.
UCorvainTutorialWidget* ACorvainHUD::CreateLoadedTutorial(int32 LoadingId, UClass* TutorialClass)
{
	// The entry is looked up by id because its index and address can change while the load runs,
	// as others are added or removed.
	const int32 Index = CommunicationQueue.IndexOfByPredicate([LoadingId](const FCommunicationQueueEntry& Entry) { return Entry.LoadingId == LoadingId; });
	if (Index == INDEX_NONE)
	{
		return nullptr;
	}
	if (TutorialClass == nullptr || !TutorialClass->IsChildOf(UCorvainTutorialWidget::StaticClass()))
	{
		// A failed load or a class that is not a tutorial gives up its place instead of leaving a
		// loading entry behind.
		CommunicationQueue.RemoveAt(Index);
		return nullptr;
	}
	FCommunicationQueueEntry& Entry = CommunicationQueue[Index];
	// Both loading marks are cleared together, so the entry is no longer treated as loading and a
	// second call with the same id finds nothing.
	Entry.LoadingId = -1;
	Entry.bLoadingTutorial = false;
	Entry.Tutorial = (PlayerOwner != nullptr && !TutorialClass->HasAnyClassFlags(CLASS_Abstract)) ? CreateWidget<UCorvainTutorialWidget>(PlayerOwner, TutorialClass) : nullptr;
	return Entry.Tutorial;
}

// Tells whether a tutorial of exactly this class is on screen or waiting. It reads the panel from
// the screen manager, not from ActiveTutorial, so a panel shown by other means counts too.
bool ACorvainHUD::IsTutorialClassBusy(const UClass* TutorialClass) const
{
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	// While a screen is pending the answer is busy for any class, because what is about to appear
	// is not known yet.
	if (Screens != nullptr && Screens->HasScreenPending())
	{
		return true;
	}
	const UCorvainTutorialPanel* Panel = Screens != nullptr ? Cast<UCorvainTutorialPanel>(Screens->GetScreenByClass(UCorvainTutorialPanel::StaticClass())) : nullptr;
	const UCorvainTutorialWidget* Shown = IsValid(Panel) ? Panel->GetTutorialWidget() : nullptr;
	if (Shown != nullptr && Shown->GetClass() == TutorialClass)
	{
		return true;
	}
	return CommunicationQueue.ContainsByPredicate([TutorialClass](const FCommunicationQueueEntry& Entry) { return IsValid(Entry.Tutorial) && Entry.Tutorial->GetClass() == TutorialClass; });
}

// Handles both kinds: notices reach it through their completion delegate, tutorials through the
// panel's.
void ACorvainHUD::CommunicationComplete(UUserWidget* Widget)
{
	// The hub is told only about a valid widget, but the slot checks below need just a non-null
	// pointer, so a widget already being destroyed still frees its slot.
	if (IsValid(Widget))
	{
		if (UPlayerHUDInfo* Hub = GetHubOf(Widget->GetOwningPlayer()))
		{
			Hub->CommunicationDone(Widget);
		}
	}
	if (Widget != nullptr && Widget == ActiveCommunication)
	{
		ActiveCommunication = nullptr;
	}
	else if (Widget != nullptr && Widget == ActiveTutorial)
	{
		ActiveTutorial = nullptr;
	}
}

bool ACorvainHUD::IsCommunicationBlocked() const
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	// Without a game state or screen manager nothing can be judged, so the queue waits; entries
	// are kept for a later dispatch.
	if (!IsValid(GameState) || !IsValid(Screens))
	{
		return true;
	}
	if (HasBlockingScreen(*Screens) || Screens->HasScreenPending() || UCinematicsBlueprintLibrary::IsCinematicRunning(PlayerOwner))
	{
		return true;
	}
	return GameState->GetCurrentGameState() != EGameState::Game;
}

// The first entry that could show now is served; a dead one (its widget gone) is passed over and
// stays until a reset, and one whose load is still pending holds the entries behind it.
void ACorvainHUD::DispatchCommunication()
{
	if ((ActiveCommunication != nullptr && ActiveTutorial != nullptr) || CommunicationQueue.IsEmpty() || IsCommunicationBlocked())
	{
		return;
	}
	for (int32 Index = 0; Index < CommunicationQueue.Num(); ++Index)
	{
		const FCommunicationQueueEntry& Entry = CommunicationQueue[Index];
		// An entry qualifies only if its own slot is free. With a tutorial on screen and a
		// tutorial then a notice queued, the tutorial is passed over and the notice shown.
		const bool bNotification = ActiveCommunication == nullptr && IsValid(Entry.Notification);
		const bool bTutorial = ActiveTutorial == nullptr && IsValid(Entry.Tutorial);
		if (!bNotification && !bTutorial)
		{
			continue;
		}
		if (Entry.LoadingId >= 0)
		{
			return;
		}
		if (bNotification)
		{
			ShowQueuedNotification(Index);
		}
		else
		{
			ShowQueuedTutorial(Index);
		}
		// At most one entry is served per call. The loop must not go on, as the show methods may
		// have removed the entry and left the reference and index stale.
		return;
	}
}

void ACorvainHUD::ShowQueuedNotification(int32 Index)
{
	UNotificationWidget* Notification = CommunicationQueue[Index].Notification;
	// Removed after the pointer is copied, since the entry is gone from here on.
	CommunicationQueue.RemoveAt(Index);
	// The delegate and the active slot are both set before the widget is shown, so a notice that
	// completes at once still finds its slot and frees it.
	Notification->OnNotificationComplete.AddUniqueDynamic(this, &ThisClass::CommunicationComplete);
	ActiveCommunication = Notification;
	if (IsValid(HUDWidget))
	{
		HUDWidget->ShowNotification(Notification);
	}
}

void ACorvainHUD::ShowQueuedTutorial(int32 Index)
{
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	if (Screens == nullptr)
	{
		CommunicationQueue.RemoveAt(Index);
		return;
	}
	// A panel is still on the screen stack, so the entry stays queued and is tried again on a
	// later dispatch.
	if (Screens->HasScreenByClass(UCorvainTutorialPanel::StaticClass()))
	{
		return;
	}
	UCorvainTutorialWidget* Tutorial = CommunicationQueue[Index].Tutorial;
	CommunicationQueue.RemoveAt(Index);
	TSubclassOf<UZRNScreenWidget> PanelClass = TutorialScreenClass.Get();
	UCorvainTutorialPanel* Panel = Cast<UCorvainTutorialPanel>(Screens->CreateScreen(PanelClass, PlayerOwner));
	// A layout without a panel (or without its content slot) cannot show the tutorial: it goes
	// rather than hold the tutorial slot forever.
	if (Panel == nullptr || Panel->GetContentSlot() == nullptr)
	{
		return;
	}
	ActiveTutorial = Panel;
	// Set again on display, so the flag holds for the room where the tutorial appears even if it
	// was cleared after queueing.
	bTutorialActivatedInRoom = true;
	// The weak lambda does not run once this HUD has been destroyed, which keeps the captured
	// pointer from being used too late.
	Panel->OnTutorialComplete.AddWeakLambda(this, [this](UCorvainTutorialPanel* Done) { CommunicationComplete(Done); });
	// The content goes in before the push, so the panel never appears empty.
	Panel->GetContentSlot()->SetContent(Tutorial);
	Screens->PushScreen(Panel);
}

// Empties the queue and both slots. A waiting player-left notice is remembered in a flag, so that
// its loss is recorded.
void ACorvainHUD::ResetCommunication()
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	const UClass* PlayerLeftClass = Social != nullptr ? Social->PlayerLeftNotification.Get() : nullptr;
	// Must run before the queue is emptied. IsA also accepts derived classes, unlike the exact
	// matching used for cancelling.
	if (PlayerLeftClass != nullptr && CommunicationQueue.ContainsByPredicate([PlayerLeftClass](const FCommunicationQueueEntry& Entry) {
			return IsValid(Entry.Notification) && Entry.Notification->IsA(PlayerLeftClass);
		}))
	{
		bPlayerLeftNotificationPending = true;
	}
	CommunicationQueue.Reset();
	// Has to come before ActiveTutorial is cleared, since EndTutorial reaches the panel through
	// that pointer. Both slots are then nulled directly, whether or not a completion arrived.
	EndTutorial();
	ActiveTutorial = nullptr;
	ActiveCommunication = nullptr;
}
