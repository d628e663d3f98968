/*
 * Keeps the local copy of the community pedestals and the list of rewards the player is owed. A
 * refresh, started on connecting or by Tick while refreshing is wanted, replaces the whole copy; a
 * give or take changes the player and the copy at once, and the server's answer then corrects the
 * estimate. Both ways lead to CheckForRewards, which compares the player's use records with the
 * pedestals' cycles, and to broadcasts that make the pedestals read their state again. Initialize
 * has to run first, since requests and records go through the social manager.
 */
#include "Game/Social/SocialPedestalManager.h"

#include "CorvainAnalytics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSocialContribution.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialTweakables.h"
#include "UI/CorvainHUD.h"
#include "UI/NotificationWidget.h"

#include <imgui.h>

namespace
{
// A give of health leaves the giver this much.
constexpr float HealthKeptByGiver = 0.01f;

// What identifies a use is one pedestal in one cycle. Give or take is not compared, so two uses of
// a pedestal in the same cycle count as the same.
bool SameUse(const FSocialUsePedestalRecord& Record, int64 Id, int32 Cycle)
{
	return static_cast<int64>(Record.Id) == Id && Record.Cycle == Cycle;
}

// The estimate of a counter after a change: never below 0 nor above its target.
float Estimate(float Current, float Change, float Target)
{
	// With a target of 100, 95 + 15 gives 100; 5 - 8 gives 0.
	const float Next = Current + Change;
	return Next < 0.0f ? 0.0f : FMath::Min(Next, Target);
}

ImVec4 Colour(int32 R, int32 G, int32 B)
{
	// ImGui expects channels from 0 to 1, so 161 becomes about 0.63.
	return ImVec4(R / 255.0f, G / 255.0f, B / 255.0f, 1.0f);
}
} // namespace

void USocialPedestalManager::Initialize(UCorvainSocialManager* InSocialManager)
{
	SocialManager = InSocialManager;
	if (SocialManager != nullptr)
	{
		SocialManager->OnConnected.AddUniqueDynamic(this, &USocialPedestalManager::OnConnected);
		SocialManager->OnDisconnected.AddUniqueDynamic(this, &USocialPedestalManager::OnDisconnected);
	}
	// The first tick with refreshing wanted refreshes at once.
	RefreshTimer = SocialTweakables::PedestalActiveRefreshInterval;
}

void USocialPedestalManager::Tick(float DeltaTime)
{
	// Time does not count while a request is under way, so the interval runs from the end of one
	// refresh to the start of the next, and slow answers cannot pile up requests.
	if (ActiveRefreshingCount <= 0 || bRefreshInFlight)
	{
		return;
	}
	RefreshTimer += DeltaTime;
	if (RefreshTimer >= SocialTweakables::PedestalActiveRefreshInterval)
	{
		RefreshTimer = 0.0f;
		RequestRefresh();
	}
}

void USocialPedestalManager::RequestRefresh()
{
	if (!SocialTweakables::PedestalsEnable || bRefreshInFlight || SocialManager == nullptr)
	{
		return;
	}
	// Set before the request starts: should it complete at once, OnComplete must have the last
	// word, or the flag would stay true and block later refreshes.
	bRefreshInFlight = true;
	// The answer can arrive after this object is gone, which the callbacks find out through the
	// weak pointer.
	TWeakObjectPtr<USocialPedestalManager> WeakThis(this);
	SocialManager->RequestPedestalStates()
		.OnSuccess([WeakThis](const FSocialPedestalState& States)
		{
			if (WeakThis.IsValid())
			{
				WeakThis->OnRecievedNewStates(States);
			}
		})
		.OnComplete([WeakThis]()
		{
			if (WeakThis.IsValid())
			{
				WeakThis->bRefreshInFlight = false;
			}
		});
}

void USocialPedestalManager::OnRecievedNewStates(const FSocialPedestalState& States)
{
	// Replaces any local estimates. List and flag are both set before the broadcast, because
	// listeners call GetPedestalStateByIndex from within it.
	PedestalStates = States.Pedestals;
	bRecievedValidStates = true;
	OnPedestalDataRefreshed.Broadcast(this);
	CheckForRewards();
}

bool USocialPedestalManager::GetPedestalStateByIndex(int64 PedestalIndex, FSocialPedestalState::FPedestal& OutPedestal) const
{
	// The index is a position in the list, not the Id field. On false, OutPedestal is left
	// untouched.
	if (!bRecievedValidStates || !PedestalStates.IsValidIndex(PedestalIndex))
	{
		return false;
	}
	OutPedestal = PedestalStates[PedestalIndex];
	return true;
}

bool USocialPedestalManager::CanUse(int64 PedestalIndex) const
{
	return SocialTweakables::PedestalsEnable && bRecievedValidStates && PedestalStates.IsValidIndex(PedestalIndex);
}

void USocialPedestalManager::Give(int64 PedestalIndex, APlayerCharacter* Character)
{
	if (!CanUse(PedestalIndex))
	{
		return;
	}
	// A copy, not a reference: Contribute changes the entry in the list but still needs the value
	// before the use for the event and the cycle of the use for the record.
	const FSocialPedestalState::FPedestal Pedestal = PedestalStates[PedestalIndex];
	Contribute(PedestalIndex, Pedestal, Character, ApplyGive(Pedestal, Character), false);
}

void USocialPedestalManager::Take(int64 PedestalIndex, APlayerCharacter* Character)
{
	if (!CanUse(PedestalIndex))
	{
		return;
	}
	const FSocialPedestalState::FPedestal Pedestal = PedestalStates[PedestalIndex];
	Contribute(PedestalIndex, Pedestal, Character, ApplyTake(Pedestal, Character), true);
}

// Charges the player and returns the amount credited to the pedestal. With
// PedestalDoNotTakeResources on, the charge is skipped but the amount is still returned, so the
// pedestal fills all the same.
float USocialPedestalManager::ApplyGive(const FSocialPedestalState::FPedestal& Pedestal, APlayerCharacter* Character) const
{
	const bool bTakeFromPlayer = !SocialTweakables::PedestalDoNotTakeResources;
	UInventory* Inventory = IsValid(Character) ? Character->FindComponentByClass<UInventory>() : nullptr;
	UHealthComponent* Health = IsValid(Character) ? Character->GetHealthComponent() : nullptr;
	switch (Pedestal.Resource)
	{
	case EPedestalResource::Key:
		// The unit counts as given whether or not the key could be consumed.
		if (bTakeFromPlayer && Inventory != nullptr)
		{
			Inventory->ConsumeKeys(EInventoryKeyType::Fragment, 1);
		}
		return 1.0f;
	case EPedestalResource::Energy:
	{
		const float Have = Health != nullptr ? Health->Health : 0.0f;
		// With a quantity of 20, a player at 50 health gives 20, and one at 5 gives 4.99 and keeps
		// 0.01. At 0 health the difference is negative, and the outer Max turns it into 0.
		const float Amount = FMath::Max(0.0f, FMath::Min(Have - HealthKeptByGiver, SocialTweakables::PedestalGiveQuantity.Get()));
		if (bTakeFromPlayer && Health != nullptr)
		{
			const USceneComponent* Root = Character->GetRootComponent();
			FCorvainDamageEvent Event(UCorvainDamageTypeSocialContribution::StaticClass(), static_cast<uint8>(EDamageTarget::Player), Amount, 0.0f,
				Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector, nullptr, NAME_None, Character, Character->GetInstigatorController(), Character);
			Health->TakeDamage(Event);
		}
		return Amount;
	}
	case EPedestalResource::Money:
	{
		const float Amount = SocialTweakables::PedestalGiveShardsQuantity;
		if (bTakeFromPlayer && Inventory != nullptr)
		{
			Inventory->AddMoney(-static_cast<int32>(Amount));
		}
		return Amount;
	}
	}
	return 0.0f;
}

float USocialPedestalManager::ApplyTake(const FSocialPedestalState::FPedestal& Pedestal, APlayerCharacter* Character) const
{
	UInventory* Inventory = IsValid(Character) ? Character->FindComponentByClass<UInventory>() : nullptr;
	UHealthComponent* Health = IsValid(Character) ? Character->GetHealthComponent() : nullptr;
	// Keys and money come out of the pedestal's counter: a pedestal holding less than one unit
	// gives nothing, or the take would make them from nothing.
	switch (Pedestal.Resource)
	{
	case EPedestalResource::Key:
		if (Pedestal.CurrentValue < 1.0f)
		{
			return 0.0f;
		}
		if (Inventory != nullptr)
		{
			Inventory->ModifyKeys(EInventoryKeyType::Fragment, 1);
		}
		return 1.0f;
	case EPedestalResource::Energy:
	{
		const float Missing = Health != nullptr ? Health->AdjustedMaxHealth - Health->Health : 0.0f;
		// Limited by both sides: with 30 health missing and 12 in the pot, the player gets 12;
		// with 5 missing, 5.
		const float Amount = FMath::Min(Missing, Pedestal.CurrentValue);
		if (Health != nullptr)
		{
			Health->Heal(Amount, false, false, EHealType::OneTime);
		}
		return Amount;
	}
	case EPedestalResource::Money:
	{
		const float Amount = SocialTweakables::PedestalTakeShardsQuantity;
		// All or nothing: a pot below the full quantity pays out none of it, while one holding
		// exactly the quantity is emptied.
		if (Pedestal.CurrentValue < Amount)
		{
			return 0.0f;
		}
		if (Inventory != nullptr)
		{
			Inventory->AddMoney(static_cast<int32>(Amount));
		}
		return Amount;
	}
	}
	return 0.0f;
}

// The player's resources are already settled when this runs. The estimate moves before the request
// is sent, so the pedestal reacts without waiting for the server. An amount of 0 takes the same
// path.
void USocialPedestalManager::Contribute(int64 PedestalIndex, const FSocialPedestalState::FPedestal& Pedestal, APlayerCharacter* Character, float Amount, bool bTake)
{
	SendUseEvent(Pedestal, Character, Amount, bTake);
	const float Change = bTake ? -Amount : Amount;
	if (PedestalStates.IsValidIndex(PedestalIndex))
	{
		SetPedestalValue(PedestalIndex, Estimate(Pedestal.CurrentValue, Change, Pedestal.TargetValue), Pedestal.TargetValue, Pedestal.Cycle);
	}
	if (SocialManager == nullptr)
	{
		return;
	}
	TWeakObjectPtr<USocialPedestalManager> WeakThis(this);
	// The answer may carry a later cycle than the one recorded below; the reward check in
	// SetPedestalValue then finds a give from this cycle to be owed.
	SocialManager->ContributeToPedestal(PedestalIndex, Change).OnSuccess([WeakThis, PedestalIndex](const FSocialPedestalSubmittedContribution& Answer)
	{
		if (WeakThis.IsValid())
		{
			WeakThis->SetPedestalValue(PedestalIndex, Answer.CurrentValue, Answer.TargetValue, Answer.Cycle);
		}
	});
	SocialManager->AdjustClarity(bTake ? SocialTweakables::PedestalTakeClarityQuantity.Get() : SocialTweakables::PedestalGiveClarityQuantity.Get());
	if (TArray<FSocialUsePedestalRecord>* Used = GetUsedPedestals())
	{
		FSocialUsePedestalRecord& Record = Used->AddDefaulted_GetRef();
		// The index is stored as the id, and CheckForRewards compares it with the pedestal's Id,
		// so the two have to be the same number.
		Record.Id = static_cast<int32>(PedestalIndex);
		Record.Cycle = Pedestal.Cycle;
		Record.TookFromPedestal = bTake;
	}
	UCorvainSaveGame::MarkDirty(SocialManager);
}

void USocialPedestalManager::SendUseEvent(const FSocialPedestalState::FPedestal& Pedestal, APlayerCharacter* Character, float Amount, bool bTake) const
{
	// The event is sent even without a usable character, with a zero position and room -1. The
	// amount carries no direction; the event's name does.
	const bool bLive = IsValid(Character) && !Character->IsActorBeingDestroyed();
	const FVector World = bLive ? Character->GetActorLocation() : FVector::ZeroVector;
	FString Level;
	FVector LevelPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(Character, bLive ? Character->GetCurrentRoomIndex() : -1, Level, LevelPosition);
	SendAnalyticsEvent(bTake ? TEXT("social_pedestal_take") : TEXT("social_pedestal_give"), TEXT("pedestal_id"), FString::Printf(TEXT("%lld"), static_cast<long long>(Pedestal.Id)),
		TEXT("int32:pedestal_resource"), static_cast<int32>(Pedestal.Resource), TEXT("int32:pedestal_cycle"), Pedestal.Cycle,
		TEXT("float:pedestal_currentvalue"), Pedestal.CurrentValue, TEXT("float:pedestal_targetvalue"), Pedestal.TargetValue,
		TEXT("float:contribution_amount"), Amount, TEXT("{}:world_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(World),
		TEXT("level"), Level, TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(LevelPosition));
}

void USocialPedestalManager::SetPedestalValue(int64 PedestalIndex, float CurrentValue, float TargetValue, int32 Cycle)
{
	// An answer can arrive after OnDisconnected has emptied the list, and is then dropped.
	if (!PedestalStates.IsValidIndex(PedestalIndex))
	{
		return;
	}
	FSocialPedestalState::FPedestal& Pedestal = PedestalStates[PedestalIndex];
	Pedestal.CurrentValue = CurrentValue;
	Pedestal.TargetValue = TargetValue;
	Pedestal.Cycle = Cycle;
	OnPedestalDataRefreshed.Broadcast(this);
	CheckForRewards();
}

TArray<FSocialUsePedestalRecord>* USocialPedestalManager::GetUsedPedestals() const
{
	// Points straight into the player's state, so callers edit the real records. It is null
	// without a social manager, which callers have to check.
	return SocialManager != nullptr ? &SocialManager->GetPlayerState().UsedPedestals : nullptr;
}

void USocialPedestalManager::CheckForRewards()
{
	TArray<FSocialUsePedestalRecord> Eligible;
	if (const TArray<FSocialUsePedestalRecord>* Used = GetUsedPedestals())
	{
		for (const FSocialPedestalState::FPedestal& Pedestal : PedestalStates)
		{
			for (const FSocialUsePedestalRecord& Record : *Used)
			{
				// A give is rewarded once its cycle is over: one made in cycle 3 is owed when the
				// pedestal stands at 4, but not while it is still at 3. Takes earn nothing.
				if (static_cast<int64>(Record.Id) == Pedestal.Id && Record.Cycle < Pedestal.Cycle && !Record.TookFromPedestal)
				{
					Eligible.Add(Record);
				}
			}
		}
	}
	for (const FSocialUsePedestalRecord& Record : Eligible)
	{
		// Skipping what is already pending means one notification per reward, not one per refresh.
		// Two gives to a pedestal in the same cycle also become one pending reward, as the second
		// finds the first.
		if (PendingRewards.ContainsByPredicate([&Record](const FSocialUsePedestalRecord& Pending) { return SameUse(Pending, Record.Id, Record.Cycle); }))
		{
			continue;
		}
		PendingRewards.Add(Record);
		if (RewardAvailableNotification != nullptr && RewardAvailableNotification->IsChildOf(UNotificationWidget::StaticClass()))
		{
			ACorvainHUD::HUDShowNotificationByClass(SocialManager, RewardAvailableNotification);
		}
	}
	PendingRewards.RemoveAll([&Eligible](const FSocialUsePedestalRecord& Pending)
	{
		return !Eligible.ContainsByPredicate([&Pending](const FSocialUsePedestalRecord& Record) { return SameUse(Record, Pending.Id, Pending.Cycle); });
	});
	// The callers' own broadcast came before the pending list was updated; this one lets listeners
	// read the new reward count.
	OnPedestalDataRefreshed.Broadcast(this);
}

void USocialPedestalManager::AcceptReward(int64 PedestalId, int32 Cycle)
{
	if (TArray<FSocialUsePedestalRecord>* Used = GetUsedPedestals())
	{
		// The record has to go along with the pending entry, or the next CheckForRewards would
		// find it eligible again and owe the reward a second time.
		Used->RemoveAll([PedestalId, Cycle](const FSocialUsePedestalRecord& Record) { return SameUse(Record, PedestalId, Cycle); });
	}
	PendingRewards.RemoveAll([PedestalId, Cycle](const FSocialUsePedestalRecord& Record) { return SameUse(Record, PedestalId, Cycle); });
	OnPedestalDataRefreshed.Broadcast(this);
	UCorvainSaveGame::MarkDirty(SocialManager);
}

float USocialPedestalManager::GetGiveQuantity(EPedestalResource Resource) const
{
	switch (Resource)
	{
	case EPedestalResource::Key:
		return 1.0f;
	case EPedestalResource::Energy:
		return SocialTweakables::PedestalGiveQuantity;
	case EPedestalResource::Money:
		return SocialTweakables::PedestalGiveShardsQuantity;
	}
	return 0.0f;
}

float USocialPedestalManager::GetTakeQuantity(EPedestalResource Resource) const
{
	switch (Resource)
	{
	case EPedestalResource::Key:
		return 1.0f;
	case EPedestalResource::Energy:
		return SocialTweakables::PedestalTakeQuantity;
	case EPedestalResource::Money:
		return SocialTweakables::PedestalTakeShardsQuantity;
	}
	return 0.0f;
}

float USocialPedestalManager::GetGiveClarityQuantity(EPedestalResource Resource) const
{
	// The clarity is the same for each resource, so the argument is not used.
	return SocialTweakables::PedestalGiveClarityQuantity;
}

float USocialPedestalManager::GetTakeClarityQuantity(EPedestalResource Resource) const
{
	return SocialTweakables::PedestalTakeClarityQuantity;
}

void USocialPedestalManager::OnConnected()
{
	// Does not wait for Tick, so states are fetched even while nobody is near a pedestal.
	RequestRefresh();
}

void USocialPedestalManager::OnDisconnected()
{
	// List and flag are cleared before the broadcast, so listeners cannot take old states for
	// current ones. Pending rewards stay until CheckForRewards next compares them with new states.
	PedestalStates.Reset();
	bRecievedValidStates = false;
	OnPedestalDataRefreshed.Broadcast(this);
}

void USocialPedestalManager::DoImgui()
{
	if (ImGui::GetCurrentContext() == nullptr)
	{
		return;
	}
	ImGui::TextColored(Colour(161, 222, 147), "Active Pedestals");
	const char* const Headings[] = {"Id", "Resource", "Cycle", "Current Value", "Target Value", "Contribution"};
	// The 6 must match the headings and the NextColumn calls of each row, or cells slip into the
	// wrong columns.
	ImGui::Columns(6, "Pedestals");
	for (const char* Heading : Headings)
	{
		ImGui::TextColored(Colour(112, 161, 215), "%s", Heading);
		ImGui::NextColumn();
	}
	ImGui::Separator();
	const UEnum* Resources = StaticEnum<EPedestalResource>();
	const TArray<FSocialUsePedestalRecord>* Used = GetUsedPedestals();
	for (const FSocialPedestalState::FPedestal& Pedestal : PedestalStates)
	{
		const char* Contribution = "No Contribution";
		for (const FSocialUsePedestalRecord& Record : Used != nullptr ? *Used : TArray<FSocialUsePedestalRecord>())
		{
			// Uses from earlier cycles do not show here. If several records match, the last one
			// decides the text.
			if (SameUse(Record, Pedestal.Id, Pedestal.Cycle))
			{
				Contribution = Record.TookFromPedestal ? "Took Resource" : "Gave Resource";
			}
		}
		ImGui::Text("%llu", static_cast<unsigned long long>(Pedestal.Id));
		ImGui::NextColumn();
		// The converted string lives only until the end of the statement, so the conversion has to
		// stay inside the call.
		ImGui::TextUnformatted(TCHAR_TO_UTF8(*Resources->GetNameStringByValue(static_cast<int64>(Pedestal.Resource))));
		ImGui::NextColumn();
		ImGui::Text("%i", Pedestal.Cycle);
		ImGui::NextColumn();
		ImGui::Text("%f", Pedestal.CurrentValue);
		ImGui::NextColumn();
		ImGui::Text("%f", Pedestal.TargetValue);
		ImGui::NextColumn();
		ImGui::TextUnformatted(Contribution);
		ImGui::NextColumn();
	}
	ImGui::Columns(1);
	ImGui::Dummy(ImVec2(0.0f, 10.0f));
	ImGui::TextUnformatted("Pending Rewards");
	ImGui::Columns(2, "PendingRewards");
	ImGui::TextUnformatted("Id");
	ImGui::NextColumn();
	ImGui::TextUnformatted("Cycle");
	ImGui::NextColumn();
	for (const FSocialUsePedestalRecord& Reward : PendingRewards)
	{
		ImGui::Text("%i", Reward.Id);
		ImGui::NextColumn();
		ImGui::Text("%i", Reward.Cycle);
		ImGui::NextColumn();
	}
	ImGui::Columns(1);
}
