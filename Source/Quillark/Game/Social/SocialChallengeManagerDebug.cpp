// The challenge manager's developer commands and its debug window.
#include "Game/Social/SocialChallengeManager.h"

#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeSubmission.h"
#include "ZRNEnumUtil.h"

#include <imgui.h>

namespace
{
	const ImVec4 ChallengeSectionColour(0.631f, 0.871f, 0.576f, 1.0f);
	const ImVec4 ChallengeHeaderColour(0.439f, 0.631f, 0.843f, 1.0f);
	const ImVec4 ChallengeHighlightColour(1.0f, 0.8f, 0.2f, 1.0f);
	// Rows a scoreboard request asks for.
	constexpr int64 ScoreboardPage = 100;
	// Rows the window lists at most, whatever size a board claims.
	constexpr int64 MaxListedRows = 10000;

	// Expects the caller to have opened as many columns as there are headers. NextColumn after the
	// last header wraps to the first column of the next row, so the separator lands under the
	// headers and the data rows start below it.
	void ChallengeHeaderRow(std::initializer_list<const char*> Headers)
	{
		for (const char* Header : Headers)
		{
			ImGui::TextColored(ChallengeHeaderColour, "%s", Header);
			ImGui::NextColumn();
		}
		ImGui::Separator();
	}
}

// Rewrites the save game so that the requirements of tiers 0 to Tier are met. Entered biomes are
// emptied and refilled from the ladder, while things are only topped up, never taken away;
// DEBUG_CycleTier strips their records before it calls this.
void USocialChallengeManager::DEBUG_SetTier(int32 Tier)
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr)
	{
		return;
	}
	SaveGame->GameState.BiomesEntered.Reset();
	// On a ladder of 3, Tier 7 gives 2. A negative Tier or an empty ladder gives a negative Last,
	// so the loop does not run and no biome counts as entered.
	const int32 Last = FMath::Min(Tier, Tiers.Num() - 1);
	for (int32 Index = 0; Index <= Last; ++Index)
	{
		for (const EBiome Biome : Tiers[Index].RequiredBiomes)
		{
			SaveGame->GameState.BiomesEntered.Add(Biome);
		}
		for (const FName& Thing : Tiers[Index].RequiredThings)
		{
			// A thing that already has a count keeps it, so repeated calls do not inflate the
			// player's statistics.
			if (SaveGame->GetThingStatsCount(Thing) <= 0)
			{
				FUpdateThingStatsParams Params;
				Params.ThingName = Thing;
				SaveGame->UpdateThingStats(this, Params, 1, ESavePriority::Low);
			}
		}
	}
}

void USocialChallengeManager::DEBUG_CycleTier()
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr || Tiers.IsEmpty())
	{
		return;
	}
	// Has to be read before the loops below strip the requirements, since the tier is worked out
	// from the save game.
	const int32 Before = GetPlayerChallengeTier();
	for (const FSocialChallengeTier& Tier : Tiers)
	{
		for (const EBiome Biome : Tier.RequiredBiomes)
		{
			SaveGame->GameState.BiomesEntered.Remove(Biome);
		}
		for (const FName& Thing : Tier.RequiredThings)
		{
			SaveGame->Stats.ThingStats.RemoveAll([&Thing](const FPersistentThingStatistics& Record) { return Record.ThingName == Thing; });
		}
	}
	// On a ladder of 3, tier -1 goes to 0, 0 to 1, and 2 wraps to 0. The empty ladder has returned
	// above, so the modulo never divides by zero.
	DEBUG_SetTier((Before + 1) % Tiers.Num());
}

void USocialChallengeManager::DEBUG_Randomize()
{
	// The offset moves by one for each call rather than by a random amount, and the Seed column of
	// the challenge list adds the same offset to what it shows.
	++DebugSeedOffset;
	RefreshChallengeStates();
}

// Clears both the submissions and the started ids held in the local player state, without
// refreshing the challenge states.
void USocialChallengeManager::DEBUG_ResetCompletion()
{
	if (SocialManager != nullptr)
	{
		SocialManager->GetPlayerState().ChallengeSubmissions.Reset();
		SocialManager->GetPlayerState().StartedChallengeIds.Reset();
	}
}

void USocialChallengeManager::DoImgui()
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	// Outside fast boot, or without a biome manager, a start is allowed at once. In fast boot the
	// current biome must be running, because the start then enters the challenge biome in place
	// instead of opening a level.
	const bool bMayStart = Biomes == nullptr || !IsFastBoot() || Biomes->GetCurrentBiomeState() == EBiomeState::Running;
	if (IsChallengeModeActive())
	{
		ImGui::TextColored(ChallengeHighlightColour, "Challenge mode active, settings cannot be changed right now.");
		return;
	}
	DrawTierState();
	DrawActiveChallenges(bMayStart);
	DrawScoreboard();
}

void USocialChallengeManager::DrawTierState()
{
	ImGui::TextColored(ChallengeSectionColour, "Tier State");
	ImGui::Text("Current Tier: %llu", static_cast<unsigned long long>(static_cast<int64>(GetPlayerChallengeTier())));
	ImGui::Text("Current Day Offset: %i", DebugDayOffset);
	if (ImGui::Button("Cycle Tiers"))
	{
		DEBUG_CycleTier();
	}
	ImGui::SameLine();
	if (ImGui::Button("Cycle Day Offset"))
	{
		// With 3 days of history the offset runs 0, 1, 2, 3 and back to 0, where 0 is the refresh
		// day itself.
		DebugDayOffset = (DebugDayOffset + 1) % (GetMaxHistoricalData() + 1);
	}
	ImGui::SameLine();
	if (ImGui::Button("Randomize Seed"))
	{
		DEBUG_Randomize();
	}
}

void USocialChallengeManager::DrawActiveChallenges(bool bMayStart)
{
	ImGui::TextColored(ChallengeSectionColour, "Active Challenges");
	ImGui::Columns(6, "ActiveChallenges");
	ChallengeHeaderRow({"Id", "Tier", "Biome", "Time Remaining", "Seed", "Actions"});
	const double Now = SocialManager != nullptr ? SocialManager->GetTimestamp() : 0.0;
	for (const FSocialChallengeGeneratedState& State : GetActiveChallenges(DebugDayOffset))
	{
		const unsigned long long Id = static_cast<unsigned long long>(State.Challenge.Id);
		// An ended challenge shows 0 instead of a negative time, and the upper bound keeps the
		// double within what int64 can hold.
		const int64 Remaining = static_cast<int64>(FMath::Clamp(State.Challenge.EndTime - Now, 0.0, 1.0e12));
		ImGui::Text("%llu", Id);
		ImGui::NextColumn();
		ImGui::Text("%i", State.Challenge.Tier);
		ImGui::NextColumn();
		ImGui::Text("%s", TCHAR_TO_UTF8(*ZRNUEnumToString(State.Biome)));
		ImGui::NextColumn();
		ImGui::Text("%s", TCHAR_TO_UTF8(*UCorvainHelperLibrary::FormatDuration(Remaining)));
		ImGui::NextColumn();
		// Added as unsigned so that a large seed wraps instead of overflowing a signed integer:
		// 2147483647 with an offset of 1 shows as -2147483648.
		ImGui::Text("%i", static_cast<int32>(static_cast<uint32>(State.Challenge.Seed) + static_cast<uint32>(DebugSeedOffset)));
		ImGui::NextColumn();
		if (bMayStart)
		{
			// ImGui identifies a button by its label and the ID stack. Each row repeats the same
			// labels, so the challenge id is pushed to keep the rows apart, and each push needs
			// its PopID.
			ImGui::PushID(TCHAR_TO_UTF8(*FString::Printf(TEXT("StartButton_%llu"), Id)));
			if (ImGui::Button("Start"))
			{
				if (SocialManager != nullptr)
				{
					SocialManager->GetPlayerState().StartedChallengeIds.Add(State.Challenge.Id);
				}
				// Bypasses StartChallenge for now, which is why the id is recorded just above.
				// UpdateCountdowns calls StartChallenge without a fade once the delay has run out.
				BeginFadingStart(State);
			}
			ImGui::PopID();
		}
		ImGui::PushID(TCHAR_TO_UTF8(*FString::Printf(TEXT("ScoreboardButton_%llu"), Id)));
		if (ImGui::Button("Scoreboard"))
		{
			// DrawScoreboard runs after this list in the same DoImgui call, so it picks up the new
			// id in this frame.
			DebugScoreboardId = State.Challenge.Id;
		}
		ImGui::PopID();
		ImGui::PushID(TCHAR_TO_UTF8(*FString::Printf(TEXT("InsertButton_%llu"), Id)));
		if (ImGui::Button("Insert Provisional Score"))
		{
			InsertProvisionalScore(State.Challenge.Id);
		}
		ImGui::PopID();
#if !defined(UE_BUILD_SHIPPING) || !UE_BUILD_SHIPPING
		ImGui::PushID(TCHAR_TO_UTF8(*FString::Printf(TEXT("FakeInsertButton_%llu"), Id)));
		if (ImGui::Button("Push Fake Score"))
		{
			PushFakeScore(State.Challenge.Id);
		}
		ImGui::PopID();
#endif
		ImGui::NextColumn();
	}
	ImGui::Columns(1);
}

// Records a fixed row, rank 10 with 10000 points, marked provisional under the local account, then
// refreshes the player's own scores for the board. Without a social manager the account id stays
// empty.
void USocialChallengeManager::InsertProvisionalScore(int64 Id)
{
	FSocialChallengeScore Row;
	Row.AccountId = SocialManager != nullptr ? SocialManager->GetAccountId() : FString();
	Row.Username = TEXT("Provisional Player Rank");
	Row.SerialRank = 10;
	Row.Rank = 10;
	Row.Score = 10000;
	Row.Provisional = true;
	RecordScoreSubmission(Id, Row);
	RefreshOwnScores(Id);
}

void USocialChallengeManager::PushFakeScore(int64 Id)
{
	// A submission already held for this id is dropped before the new score goes out.
	if (GetScoreSubmission(Id) != nullptr)
	{
		RemoveScoreSubmission(Id);
	}
	// Straight to the service: nothing is recorded or announced.
	SubmitScoreImpl(Id, 10000, FSocialChallengeScoreData());
}

// Draws the selected board only while its challenge belongs to the day on show, so cycling the day
// offset can hide it without clearing the selection. Missing rows are requested from here too.
void USocialChallengeManager::DrawScoreboard()
{
	const int64 Id = DebugScoreboardId;
	if (Id <= 0 || !GetActiveChallenges(DebugDayOffset).ContainsByPredicate([Id](const FSocialChallengeGeneratedState& State) { return State.Challenge.Id == Id; }))
	{
		return;
	}
	ImGui::Dummy(ImVec2(0.f, 10.f));
	ImGui::TextColored(ChallengeSectionColour, "Scoreboard For %llu", static_cast<unsigned long long>(Id));
	ImGui::Columns(6, "Scoreboard");
	ChallengeHeaderRow({"Rank", "Serial Rank", "Username", "Score", "Money", "Time"});
	const FSocialChallengeScoreCache* Cache = GetScores(Id, ESocialScoreFilter::Global);
	const int64 Total = Cache != nullptr ? FMath::Min<int64>(Cache->GetTotalRankCount(false), MaxListedRows) : 0;
	// Ranks count from 1. The loop stops at the first rank the cache lacks, so a value still
	// within Total afterwards means there are rows left to request.
	int64 Rank = 1;
	FSocialChallengeScore Row;
	// Every rank the board holds is listed, the last one included.
	for (; Cache != nullptr && Rank <= Total && Cache->GetScoreAtRank(Rank, Row); ++Rank)
	{
		ImGui::Text("%lld", static_cast<long long>(Row.Rank));
		ImGui::NextColumn();
		ImGui::Text("%lld", static_cast<long long>(Row.SerialRank));
		ImGui::NextColumn();
		ImGui::Text("%s", TCHAR_TO_UTF8(*Row.Username));
		ImGui::NextColumn();
		ImGui::Text("%lld", static_cast<long long>(Row.Score));
		ImGui::NextColumn();
		ImGui::Text("%lld", static_cast<long long>(Row.AdditionaData.MoneyObtained));
		ImGui::NextColumn();
		ImGui::Text("%s", TCHAR_TO_UTF8(*UCorvainHelperLibrary::FormatDuration(Row.AdditionaData.ChallengeTime)));
		ImGui::NextColumn();
	}
	ImGui::Columns(1);
	// The window is redrawn every frame, so this test comes first: a request under way shows a
	// text and does not lead to another one.
	if (IsScoreRequestInProgress())
	{
		ImGui::Text("Requesting scores ...");
	}
	else if (Cache == nullptr)
	{
		RequestScores(Id, 0, ScoreboardPage, ESocialScoreFilter::Global);
	}
	else if (Rank <= Total && ImGui::Button("Request More"))
	{
		// From the first rank missing from the cache, as a 0-based index.
		int64 Missing = 1;
		// With ranks 1 to 100 cached of 250, this stops at 101 and the request starts at index
		// 100. The cache is finite, so the search ends.
		while (Cache->Rankings.Contains(Missing))
		{
			++Missing;
		}
		RequestScores(Id, Missing - 1, ScoreboardPage, ESocialScoreFilter::Global);
	}
}
