// The ghost manager's developer views: the ghost page of the social debug window, the on-screen
// overlay, testing mode, the snapshot analysis and the forced avenge-enemy spawn.
#include "Game/Social/SocialGhostManager.h"

#include "Components/PoseableMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "Dom/JsonObject.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialCorpseScore.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostRecorderComponent.h"
#include "Game/Social/SocialGhostRoomSpawner.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Social/SocialPlayerState.h"
#include "Game/Social/SocialRecentCorpseData.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "GameFramework/GameStateBase.h"
#include "ImGuiHost.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Base64.h"
#include "Misc/FileHelper.h"
#include "Quillark.h"
#include "Serialization/JsonSerializer.h"
#include "ZRNEnumUtil.h"

#include <imgui.h>

// Draws the ghost manager's live state with ImGui and lets a developer change it, both in a page
// of tables and buttons and in an overlay. The two entry points, DoImgui and DoImguiOverlay, check
// the social manager, the player and the drawing state once; the Draw methods they call use these
// without checking again. Buttons write straight into the state that spawning and submission use,
// such as the cooldowns, the tweakables and the corpse caches in the player state. The snapshot
// analysis and the forced spawn stand apart from the drawing and can run without it.
const FString USocialGhostManager::SnapshotPath;

namespace
{
	const ImVec4 HeaderColour(1.f, 1.f, 0.f, 1.f);
	const ImVec4 Blue(0.3f, 0.6f, 1.f, 1.f);
	const ImVec4 Green(0.f, 1.f, 0.f, 1.f);
	const ImVec4 Red(1.f, 0.f, 0.f, 1.f);
	const ImVec4 Yellow(1.f, 1.f, 0.f, 1.f);
	// In seconds of real time, used by MeasureCurrentReplaySize.
	constexpr double ReplaySizeInterval = 0.25;

	// A table's columns with their coloured headers.
	void BeginTable(const char* Id, std::initializer_list<const char*> Headers, const ImVec4& Colour = HeaderColour)
	{
		// Uses ImGui's column layout, where NextColumn after the last column wraps to the next
		// row. Each row must therefore advance once per header, or all later cells shift. Every
		// table needs a closing EndTable.
		ImGui::Columns(static_cast<int>(Headers.size()), Id, true);
		for (const char* Header : Headers)
		{
			ImGui::TextColored(Colour, "%s", Header);
			ImGui::NextColumn();
		}
		ImGui::Separator();
	}

	// Writes one cell and advances. Cells that hold buttons or coloured text call NextColumn
	// themselves.
	void Cell(const FString& Text)
	{
		ImGui::TextUnformatted(*Text);
		ImGui::NextColumn();
	}

	void EndTable()
	{
		// Back to a single column; without it, whatever is drawn next would still be laid out in
		// the table's columns.
		ImGui::Columns(1);
	}

	FString LocationText(const FVector& Location)
	{
		return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), Location.X, Location.Y, Location.Z);
	}

	// The names of the recorded body's flags, by bit.
	FString SnapshotFlagsText(uint16 Flags)
	{
		static const TCHAR* const Names[] = {TEXT("IsRagdoll"), TEXT("IsGrounded"), TEXT("IsFloorBelowHead"), TEXT("IsDead")};
		FString Text;
		// The bit number is the index into Names, so the order of the names must follow the flag
		// values. Flags of 10 have bits 1 and 3 set and give "IsGrounded, IsDead". Higher bits are
		// ignored.
		for (int32 Bit = 0; Bit < 4; ++Bit)
		{
			if ((Flags & (1 << Bit)) != 0)
			{
				Text += (Text.IsEmpty() ? TEXT("") : TEXT(", ")) + FString(Names[Bit]);
			}
		}
		return Text;
	}
}

// The ImGui host outlives this object, so the overlay's draw callback is removed before
// destruction goes on; otherwise the host would keep a binding to a dead manager. An object that
// never registered, such as the class default object, does not touch the host at all.
void USocialGhostManager::BeginDestroy()
{
	if (OverlayDrawHandle.IsValid())
	{
		FImGuiHost::Get().OnDraw().Remove(OverlayDrawHandle);
		OverlayDrawHandle.Reset();
	}
	Super::BeginDestroy();
}

// ---- Testing mode.

void USocialGhostManager::SetTestingModeEnabled(bool bEnabled)
{
	using namespace SocialGhostTweakables;
	// The manager's own limits are restored from the class default object, so values set in a
	// derived class's defaults come back too. The tweakables hold their own defaults.
	const USocialGhostManager* Defaults = GetClass()->GetDefaultObject<USocialGhostManager>();
	MinTimeBetweenSubmissions.GetMutable() = bEnabled ? 30.f : MinTimeBetweenSubmissions.GetDefault();
	MinReplaysPerSubmission.GetMutable() = bEnabled ? 1 : MinReplaysPerSubmission.GetDefault();
	MinTimeBetweenGhostQueries.GetMutable() = bEnabled ? 15 : MinTimeBetweenGhostQueries.GetDefault();
	AlwaysSpawnGhosts.GetMutable() = bEnabled ? true : AlwaysSpawnGhosts.GetDefault();
	MinTimeBetweenGhostSpawns = bEnabled ? 0 : Defaults->MinTimeBetweenGhostSpawns;
	MinDistanceBetweenGhostSpawns = bEnabled ? 0 : Defaults->MinDistanceBetweenGhostSpawns;
	MaxGhostsPerBiome = bEnabled ? 0 : Defaults->MaxGhostsPerBiome;
	// Turning the mode off ends here: shown times cleared while it was on are not brought back.
	if (!bEnabled || SocialManager == nullptr)
	{
		return;
	}
	for (TPair<int64, FSocialRoomCorpseData>& Room : SocialManager->GetPlayerState().RemoteCorpseCache.Rooms)
	{
		for (FSocialCorpse& Corpse : Room.Value.Corpses)
		{
			// Zero stands for never shown, so every cached ghost becomes a candidate again.
			Corpse.GhostLastShownTimestamp = 0.0;
		}
	}
}

// ---- Snapshot analysis.

void USocialGhostManager::AnalyzeSnapshot(const FString& Path)
{
	FSocialRecentCorpseData Collected;
	TArray<FString> Lines;
	FFileHelper::LoadFileToStringArray(Lines, *Path);
	for (const FString& Line : Lines)
	{
		TSharedPtr<FJsonObject> Object;
		FString SmallData;
		TArray<uint8> Bytes;
		FSocialCorpseScore Container;
		// The order matters, as each test fills the input of the next: the object, then the text
		// field, then the decoded bytes, then the corpses. A line that fails at any point is
		// skipped and the rest are still read.
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Line), Object) || !Object.IsValid() || !Object->TryGetStringField(TEXT("smallData"), SmallData)
			|| !FBase64::Decode(SmallData, Bytes) || !Container.SetSerializedData(false, Bytes, true))
		{
			continue;
		}
		FString AccountId;
		// The account id is optional. Lines without one are gathered under an empty key.
		Object->TryGetStringField(TEXT("accountId"), AccountId);
		FString Key = AccountId;
		for (const TPair<FString, FSocialPlayerCorpseData>& Known : Collected.PlayerData)
		{
			// Reuses the spelling under which a player was first stored, so ids that differ only
			// in case share one entry.
			Key = Known.Key.Equals(AccountId, ESearchCase::IgnoreCase) ? Known.Key : Key;
		}
		FSocialPlayerCorpseData& Player = Collected.PlayerData.FindOrAdd(Key);
		for (const FSocialCorpse& Corpse : Container.Corpses)
		{
			Player.RoomCorpseData.FindOrAdd(Corpse.RoomId).Corpses.Add(Corpse);
		}
	}
	RecordRecentCorpseData(Collected);
	PrettyPrintRecentCorpseData();
}

void USocialGhostManager::PrettyPrintRecentCorpseData() const
{
	// Only at the most detailed log level: a developer's breakpoint or log, nothing on screen.
	for (const TPair<FString, FString>& Player : RecentCorpseRoomsByPlayer)
	{
		UE_LOG(LogQuillark, VeryVerbose, TEXT("Ghosts: recent corpses of %s in %s"), *Player.Key, *Player.Value);
	}
	for (const TPair<FString, int32>& Room : RecentCorpseRoomCounts)
	{
		UE_LOG(LogQuillark, VeryVerbose, TEXT("Ghosts: %d recent corpses in %s"), Room.Value, *Room.Key);
	}
}

// ---- The forced avenge-enemy spawn.

FString USocialGhostManager::DebugSpawnAvengeEnemyInCurrentRoom(bool bDummySpawns, ASpawnerSphereActor* Spawner)
{
	if (!IsGeneratedMap())
	{
		return FString();
	}
	const FString Failed(TEXT("Failed"));
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(GetManagerWorld());
	const int32 Room = GetLocalPlayerRoom();
	// The index is checked against the room count before GetRoomLevel is called, since the player
	// may be in no room.
	ULevel* Level = Map != nullptr && Room >= 0 && Room < Map->GetRoomCount() ? GetRoomLevel(Room) : nullptr;
	const TArray<ASpawnerSphereActor*> Spheres = Level != nullptr ? GetSocialSpawnersInCurrentRoom() : TArray<ASpawnerSphereActor*>();
	// A requested sphere must belong to the current room. This test also makes sure that
	// Spheres[0] exists further down.
	if (Spheres.IsEmpty() || (Spawner != nullptr && !Spheres.Contains(Spawner)) || GhostActorClass == nullptr || !GhostActorClass->IsChildOf(ASocialGhost::StaticClass()))
	{
		return Failed;
	}
	// No ghost is in the world for this, so the class default object supplies the spawner class
	// and takes the place of the initiating ghost.
	ASocialGhost* Ghost = GhostActorClass->GetDefaultObject<ASocialGhost>();
	UClass* SpawnerClass = Ghost->AvengeEnemyRoomSpawner.Get();
	if (SpawnerClass == nullptr || !SpawnerClass->IsChildOf(ASocialGhostRoomSpawner::StaticClass()))
	{
		return Failed;
	}
	// This chooses only where the spawner stands. ForceSpawner below receives the caller's own
	// value, so without a requested sphere it stays null and the first sphere is not forced.
	const ASpawnerSphereActor* First = Spawner != nullptr ? Spawner : Spheres[0];
	const FTransform At = First->GetRootComponent() != nullptr ? First->GetRootComponent()->GetComponentTransform() : FTransform::Identity;
	FActorSpawnParameters Params;
	// Deferred, so that the fields below are set before construction and BeginPlay run in
	// FinishSpawning.
	Params.bDeferConstruction = true;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
	Params.Owner = Ghost;
	Params.OverrideLevel = Level;
	ASocialGhostRoomSpawner* Overseer = Cast<ASocialGhostRoomSpawner>(GetManagerWorld()->SpawnActor(SpawnerClass, &At, Params));
	if (Overseer == nullptr)
	{
		return Failed;
	}
	Overseer->InitiatingGhost = Ghost;
	Overseer->bDummySpawns = bDummySpawns;
	Overseer->ForceSpawner = Spawner;
	Overseer->bSpawnEvenIfColliding = true;
	Overseer->ActivationTypeWhitelist.Add(ERoomActivationEventType::ManualActivation);
	Overseer->FinishSpawning(At);
	Overseer->ActivateSpawn(false, ERoomActivationEventType::ManualActivation);
	// Read before Destroy, while the spawner still holds its result.
	const FString Answer = Overseer->GetSpawnCount() > 0 ? FString() : Overseer->ForceSpawnerPruneReason;
	Overseer->Destroy();
	return Answer;
}

// ---- The ghost page.

void USocialGhostManager::DoImgui()
{
	if (SocialManager == nullptr || !SocialManager->IsLevelReady() || !IsValid(RegisteredPlayer) || !FImGuiHost::IsDrawing())
	{
		return;
	}
	DrawPageControls();
	DrawUsernameFilter();
	ImGui::Separator();
	DrawActiveGhosts();
	DrawPotentialRooms();
	DrawRejectedRooms();
	DrawLocalCorpseCache();
	DrawRemoteCorpseCache();
	DrawReplies();
}

void USocialGhostManager::DrawPageControls()
{
	// The countdown goes on below zero, so it is clamped for display.
	ImGui::Text("Cooldown until next submission: %f", FMath::Max(SubmissionCooldown, 0.f));
	ImGui::Text("Cooldown until next update: %f", FMath::Max(GhostQueryCooldown, 0.f));
	if (ImGui::Button(bShowOverlay ? "Hide Overlay" : "Show Overlay"))
	{
		bShowOverlay = !bShowOverlay;
	}
	ImGui::TextUnformatted("Testing mode speeds up spawning of ghosts, removes design limits on spawn/upload");
	ImGui::TextUnformatted("frequency, and reduces the delay before reshowing previously seen ghosts.");
	if (ImGui::Button(bTestingModeEnabled ? "Disable Testing Mode" : "Enable Testing Mode"))
	{
		bTestingModeEnabled = !bTestingModeEnabled;
		SetTestingModeEnabled(bTestingModeEnabled);
	}
	ImGui::TextUnformatted("Recording mode stores death recordings into the Content/RawData/Social/Dummy/Corpses folder.");
	if (ImGui::Button(bRecordingModeEnabled ? "Disable Recording Mode" : "Enable Recording Mode"))
	{
		bRecordingModeEnabled = !bRecordingModeEnabled;
		SetRecordingModeEnabled(bRecordingModeEnabled);
	}
	ImGui::TextUnformatted("Create local reply from fake remote user (no network activity).");
	// Both buttons are drawn before their results are combined. Calling them inside the || would
	// leave out the second button in the frame in which the first is pressed.
	const bool bLocalAvenge = ImGui::Button("Avenge");
	ImGui::SameLine();
	const bool bLocalLoot = ImGui::Button("Loot");
	if (bLocalAvenge || bLocalLoot)
	{
		SocialManager->GetPlayerState().AddLocalCorpseReply(SocialManager->GetAccountId(), bLocalAvenge);
	}
#if !UE_BUILD_SHIPPING
	// These two write to the live service: never in a shipped game.
	ImGui::TextUnformatted("Reply to own ghost (hits network).");
	const bool bSendAvenge = ImGui::Button("Avenge Replies");
	ImGui::SameLine();
	const bool bSendLoot = ImGui::Button("Loot Replies");
	if (bSendAvenge || bSendLoot)
	{
		SendDebugReply(bSendAvenge ? ECorpseReplyType::Avenge : ECorpseReplyType::Loot);
	}
#endif
	static const char* const Behaviours[] = {"Normal", "Ghosts Only", "Zombies Only"};
	ImGui::TextUnformatted("Always spawn ghost behaviour:");
	// The double remainder keeps the index between 0 and 2 even for a negative value, as C++ keeps
	// the sign: -1 % 3 is -1, plus 3 is 2, which shows "Zombies Only". A press then moves -1 on to
	// 0, "Normal".
	if (ImGui::Button(Behaviours[((ZombieSpawnOverride % 3) + 3) % 3]))
	{
		ZombieSpawnOverride = (ZombieSpawnOverride + 1) % 3;
	}
}

// Sends a reply to the player's own account through the normal reply path and also adds it to the
// local list, so it shows without waiting for the service.
void USocialGhostManager::SendDebugReply(ECorpseReplyType Type)
{
	const FString Own = SocialManager->GetAccountId();
	FSocialCorpseReplyData Reply;
	// No real corpse is looked up; the current Unix time in seconds serves as the id.
	Reply.CorpseID = static_cast<int32>(FDateTime::UtcNow().ToUnixTimestamp());
	Reply.ReplyType = Type;
	Reply.Slot = 255;
	SendGhostReply(Own, Reply);
	SocialManager->GetPlayerState().AddLocalCorpseReply(Own, Type == ECorpseReplyType::Avenge);
}

// ImGui edits the char buffer in place, and UsernameFilter keeps the text of the last frame, so
// comparing the two reveals a change.
void USocialGhostManager::DrawUsernameFilter()
{
	ImGui::TextUnformatted("Username filter for ghost spawns");
	ImGui::InputText("##UsernameFilter", UsernameFilterBuffer, sizeof(UsernameFilterBuffer));
	ImGui::SameLine();
	if (ImGui::Button("Clear"))
	{
		UsernameFilterBuffer[0] = '\0';
	}
	// The last byte is forced to zero before the buffer is read as a string, so the conversion
	// cannot run past its end.
	UsernameFilterBuffer[sizeof(UsernameFilterBuffer) - 1] = '\0';
	const FString Text(UsernameFilterBuffer);
	// Case does not count: going from "Nova" to "nova" keeps the cache. Each real edit sets the
	// cooldown to 5 again, so the query waits for a pause in typing.
	if (!Text.Equals(UsernameFilter, ESearchCase::IgnoreCase))
	{
		// Other filters want other corpses: the cache starts again and a query goes out soon.
		SocialManager->GetPlayerState().RemoteCorpseCache.Rooms.Empty();
		GhostQueryCooldown = 5.f;
	}
	UsernameFilter = Text;
}

// Lists the ghosts actually present in the world, not the manager's records of what it spawned.
void USocialGhostManager::DrawActiveGhosts()
{
	ImGui::TextUnformatted("Active Ghosts");
	BeginTable("ActiveGhosts", {"Id", "Room Index", "Room Social Index", "Location", "State", "Actions"});
	for (TActorIterator<ASocialGhost> It(GetManagerWorld()); It; ++It)
	{
		ASocialGhost* Ghost = *It;
		const FVector Location = Ghost->MeshComponent->GetComponentLocation();
		Cell(Ghost->CorpseId);
		Cell(FString::Printf(TEXT("%i"), Ghost->RoomIndex));
		Cell(SocialManager->GetRoomName(SocialManager->GetRoomId(Ghost->RoomIndex)));
		Cell(LocationText(Location));
		Cell(ZRNUEnumToString(Ghost->GetMode()));
		// ImGui derives a button's identity from its label and the id stack. The label is the same
		// in every row, so the corpse id is pushed to tell the rows apart; each push needs its
		// pop.
		ImGui::PushID(*FString::Printf(TEXT("WarpButton_%s"), *Ghost->CorpseId));
		if (ImGui::Button("Warp To"))
		{
			if (APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(GetManagerWorld(), 0))
			{
				Player->SetActorLocation(Location);
			}
		}
		ImGui::PopID();
		// Only a completed ghost can be put back to waiting for the avenge choice.
		if (Ghost->GetMode() == ESocialGhostMode::Complete)
		{
			ImGui::PushID(*FString::Printf(TEXT("ResetAvengeButton_%s"), *Ghost->CorpseId));
			if (ImGui::Button("Reset Avenge"))
			{
				Ghost->ChangeMode(ESocialGhostMode::WaitingForAvengeChoice);
			}
			ImGui::PopID();
		}
		ImGui::NextColumn();
	}
	EndTable();
}

void USocialGhostManager::DrawPotentialRooms()
{
	ImGui::TextUnformatted("Potentital Rooms");
	BeginTable("PotentialRooms", {"Room Index", "Room Social Id", "Player Alignment", "Potential Ghosts", "Cached Ghosts Replays"});
	const FVector PlayerLocation = RegisteredPlayer->GetActorLocation();
	FSocialCorpseDataCache& Cache = SocialManager->GetPlayerState().RemoteCorpseCache;
	for (const int32 Room : GetPotentialRooms(false))
	{
		const int64 RoomId = SocialManager->GetRoomId(Room);
		int32 Potential = 0;
		int32 Cached = 0;
		for (const FSocialCorpse& Corpse : Cache.FindOrAddRoomCorpses(RoomId).Corpses)
		{
			// Counts ghosts that are available and never shown; Cached is the part of them whose
			// replay has been fetched. Of three corpses, one fetched, one not fetched and one
			// already shown, the row reads 2 and 1.
			const bool bPotential = Corpse.GhostAvailable && Corpse.GhostLastShownTimestamp == 0.0;
			Potential += bPotential ? 1 : 0;
			Cached += bPotential && Corpse.GhostRetrieved ? 1 : 0;
		}
		Cell(FString::Printf(TEXT("%i"), Room));
		Cell(SocialManager->GetRoomName(RoomId));
		// With a unit TrendingDirection this is 1 for a room straight ahead, 0 for one to the side
		// and -1 for one behind. A room whose origin is at the player gives 0, because
		// GetSafeNormal returns a zero vector there.
		Cell(FString::Printf(TEXT("%f"), FVector::DotProduct(TrendingDirection, (GetRoomOrigin(Room) - PlayerLocation).GetSafeNormal())));
		Cell(FString::Printf(TEXT("%i"), Potential));
		Cell(FString::Printf(TEXT("%i"), Cached));
	}
	EndTable();
}

void USocialGhostManager::DrawRejectedRooms()
{
	ImGui::TextUnformatted("Rejected Rooms");
	BeginTable("RejectedRooms", {"Room Index", "Room Social Id", "Rejection Reason"});
	for (const TPair<int32, FString>& Rejected : RoomRejectionReasons)
	{
		Cell(FString::Printf(TEXT("%i"), Rejected.Key));
		Cell(SocialManager->GetRoomName(SocialManager->GetRoomId(Rejected.Key)));
		Cell(Rejected.Value);
	}
	EndTable();
}

void USocialGhostManager::DrawLocalCorpseCache()
{
	ImGui::TextUnformatted("Local Corpse Cache");
	BeginTable("LocalCorpseCache", {"Time Of Death", "Room Social Id", "Cause Of Death", "Snapshots", "Duration", "Version", "Biome", "Retain Score"});
	const TArray<FSocialGhostReplay>& Replays = SocialManager->GetPlayerState().LocalCorpseList;
	for (int32 Index = 0; Index < Replays.Num(); ++Index)
	{
		const FSocialGhostReplay& Replay = Replays[Index];
		Cell(SocialManager->ConvertTimestampToDateTime(Replay.TimeOfDeath).ToIso8601());
		Cell(SocialManager->GetRoomName(Replay.RoomId));
		Cell(ZRNUEnumToString(Replay.CauseOfDeath));
		Cell(FString::Printf(TEXT("%d"), Replay.Snapshots.Num()));
		Cell(FString::Printf(TEXT("%.2f seconds"), Replay.GetLength()));
		Cell(FString::Printf(TEXT("%d"), Replay.Version));
		Cell(ZRNUEnumToString(Replay.Biome));
		// The score takes the index and the whole list, so a replay is rated among the others, and
		// its value can change when they do.
		Cell(FString::Printf(TEXT("%.2f"), ScoreCorpseReplayForRetaining(Index, Replays)));
	}
	EndTable();
}

void USocialGhostManager::DrawRemoteCorpseCache()
{
	ImGui::TextUnformatted("Remote Corpse Cache");
	BeginTable("RemoteCorpseCache", {"Corpse Id", "Username Id", "Room Social Id", "Relative Location", "Replay State", "Last Shown", "Actions"});
	// Walks the live cache by reference, so the reset button changes the entry itself and not a
	// copy.
	for (TPair<int64, FSocialRoomCorpseData>& Room : SocialManager->GetPlayerState().RemoteCorpseCache.Rooms)
	{
		for (FSocialCorpse& Corpse : Room.Value.Corpses)
		{
			Cell(Corpse.Id);
			Cell(SocialManager->ResolveUsername(Corpse.AccountId));
			Cell(SocialManager->GetRoomName(Corpse.RoomId));
			Cell(LocationText(Corpse.RelativeLocation));
			// An unsupported format is reported first, whether or not the replay has been fetched.
			Cell(Corpse.UnsupportedReplay ? FString::Printf(TEXT("Old Replay Format (%i)"), Corpse.UnsupportedReplayVersion)
										   : FString(Corpse.GhostRetrieved ? TEXT("Locally Cached") : TEXT("Available")));
			Cell(Corpse.GhostLastShownTimestamp == 0.0 ? FString(TEXT("Never")) : SocialManager->ConvertTimestampToDateTime(Corpse.GhostLastShownTimestamp).ToIso8601());
			ImGui::PushID(*FString::Printf(TEXT("ResetLastShownButton_%s"), *Corpse.Id));
			if (ImGui::Button("Reset Last Shown"))
			{
				Corpse.GhostLastShownTimestamp = 0.0;
			}
			ImGui::PopID();
			ImGui::NextColumn();
		}
	}
	EndTable();
}

void USocialGhostManager::DrawReplies()
{
	ImGui::TextUnformatted("Replies to me Cache");
	BeginTable("RepliesCache", {"Corpse Reply Id", "Reply Type", "Time Replied", "Replied By", "Acted On"});
	for (const FSocialCorpseReplyData& Reply : SocialManager->GetPlayerState().CorpseReplyList)
	{
		// Any type other than the two known ones is shown as invalid instead of being dropped from
		// the table.
		const TCHAR* Type = Reply.ReplyType == ECorpseReplyType::Avenge ? TEXT("Avenge") : Reply.ReplyType == ECorpseReplyType::Loot ? TEXT("Loot") : TEXT("None//Invalid");
		Cell(FString::Printf(TEXT("%d"), Reply.CorpseID));
		Cell(Type);
		Cell(Reply.LastModifiedTime.ToIso8601());
		Cell(SocialManager->ResolveUsername(Reply.LastModifiedAccountId));
		Cell(Reply.HasBeenActedOn ? TEXT("YES") : TEXT("NO"));
	}
	EndTable();
}

// ---- The overlay.

void USocialGhostManager::DoImguiOverlay()
{
	const UWorld* World = GetManagerWorld();
	// The world is tested here, and the condition below reaches the biome manager only when a game
	// state, and so a world, exists.
	const AGameStateBase* GameState = World != nullptr ? World->GetGameState() : nullptr;
	if (!bShowOverlay || SocialManager == nullptr || !SocialManager->IsLevelReady() || !IsValid(RegisteredPlayer) || !RegisteredPlayer->GetCurrentPlayerStatus().bIsAlive
		|| GameState == nullptr || UBiomeManager::Get(World) == nullptr || !FImGuiHost::IsDrawing())
	{
		return;
	}
	// Taken before the second pass and handed to the room table, so the list comes from the same
	// kind of query as the page's table.
	const TArray<int32> Potential = GetPotentialRooms(false);
	// The second pass leaves every room's refusal for the room table.
	GetPotentialRooms(true);
	const ImVec2 Display = ImGui::GetIO().DisplaySize;
	// Position and size apply only once, so a developer can move or resize the window and it stays
	// there. It starts over the left half of the screen.
	ImGui::SetNextWindowPos(ImVec2(0.f, 0.f), ImGuiCond_Once);
	ImGui::SetNextWindowSize(ImVec2(Display.x * 0.5f, Display.y), ImGuiCond_Once);
	ImGui::SetNextWindowBgAlpha(0.2f);
	if (ImGui::Begin("Ghost Debug Overlay", nullptr, ImGuiWindowFlags_NoCollapse))
	{
		DrawOverlayCounters();
		DrawOverlayRooms(Potential);
		DrawOverlayPlayerState();
		DrawOverlayReplay();
		DrawOverlayRetention();
	}
	// ImGui requires End after every Begin, even when Begin returns false, so it stays outside the
	// condition.
	ImGui::End();
}

void USocialGhostManager::DrawOverlayCounters()
{
	const FSocialPlayerState& State = SocialManager->GetPlayerState();
	ImGui::Text("Requests in progress: %i", RequestsInProgress);
	ImGui::Text("Spawn Cooldown: %.1f", FMath::Max(GhostSpawnCooldown, 0.f));
	ImGui::Text("Update Cooldown: %.1f", FMath::Max(GhostQueryCooldown, 0.f));
	ImGui::Text("Update Count: %i", UpdateCount);
	ImGui::Text("Data Request Count: %i", DataRequestCount);
	ImGui::Text("Data Request Failure Count: %i", DataRequestFailureCount);
	ImGui::Text("Local Cache Entries: %i", State.LocalCorpseList.Num());
	ImGui::Text("Remote Cache Entries: %i", State.RemoteCorpseCache.GetCorpseCount());
	// Whole kilobytes, rounded down: 2047 bytes show as 1 kb.
	ImGui::Text("Remote Cache Size: %i kb", static_cast<int32>(State.RemoteCorpseCache.GetApproximateSize() / 1024));
	ImGui::Text("Current Room: %s", *DescribeCurrentRoom());
}

FString USocialGhostManager::DescribeCurrentRoom() const
{
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(GetManagerWorld(), 0);
	if (Player == nullptr)
	{
		return TEXT("Unknown");
	}
	if (!IsGeneratedMap())
	{
		return TEXT("Not In Generated Map");
	}
	const int32 Room = Player->GetCurrentRoomIndex();
	return Room >= 0 ? SocialManager->GetRoomName(SocialManager->GetRoomId(Room)) : FString(TEXT("Unknown"));
}

void USocialGhostManager::DrawOverlayRooms(const TArray<int32>& Potential)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(GetManagerWorld());
	const int32 Rooms = Map != nullptr ? Map->GetRoomCount() : 0;
	FSocialCorpseDataCache& Cache = SocialManager->GetPlayerState().RemoteCorpseCache;
	// Both cooldowns must be over for a room to be shown as ready without a wait.
	const bool bCooledDown = GhostQueryCooldown <= 0.f && GhostSpawnCooldown <= 0.f;
	BeginTable("OverlayRooms", {"Room Name", "Blacklist Count", "Unshown Ghosts", "Rejection Reason"}, Blue);
	for (int32 Room = 0; Room < Rooms; ++Room)
	{
		const int64 RoomId = SocialManager->GetRoomId(Room);
		const int32* Blacklisted = RoomBlacklist.Find(Room);
		Cell(SocialManager->GetRoomName(RoomId));
		Cell(FString::Printf(TEXT("%i"), Blacklisted != nullptr ? *Blacklisted : 0));
		Cell(Cache.HasUnshownGhostInRoom(RoomId) ? TEXT("1") : TEXT("0"));
		// The order sets which state wins: a room that has spawned its ghost shows as spawned even
		// if it also has a rejection reason, and a reason hides that the room is a candidate.
		if (SpawnedGhostRoomIndices.Contains(Room))
		{
			ImGui::TextColored(Green, "Spawned.");
		}
		else if (const FString* Reason = RoomRejectionReasons.Find(Room))
		{
			ImGui::TextColored(Red, "%s", **Reason);
		}
		else if (Potential.Contains(Room))
		{
			const bool bCached = !Cache.FindOrAddRoomCorpses(RoomId).Corpses.IsEmpty();
			ImGui::TextColored(Green, "%s", !bCached ? "Potential: No data" : bCooledDown ? "Potential: Ready" : "Potential: Ready, waiting for cooldown");
		}
		else
		{
			ImGui::TextColored(Yellow, "Not Potential (To Far?)");
		}
		ImGui::NextColumn();
	}
	EndTable();
}

void USocialGhostManager::DrawOverlayPlayerState()
{
	ImGui::TextUnformatted("Player State");
	ImGui::Text("Submission pending: %s", SocialManager->GetPlayerState().LocalCorpseListDirty ? "TRUE" : "FALSE");
	ImGui::Text("Time until next submission: %.1f", FMath::Max(SubmissionCooldown, 0.f));
	ImGui::Text("Probability of zombie spawn: %.1f", GetProbabilityOfZombieSpawn());
}

// Returns the packed size of the running recording, measured at most four times a second; calls in
// between get the last result. After a measurement at 10.00 s the next comes at 10.25 s or later.
// Real time keeps this pace even when the game is paused or slowed.
int32 USocialGhostManager::MeasureCurrentReplaySize()
{
	const USocialGhostRecorderComponent* Recorder = GetRecorder();
	const double Now = UGameplayStatics::GetRealTimeSeconds(GetManagerWorld());
	// Thinning and packing a whole replay is too much for every frame.
	if (Recorder != nullptr && (ReplaySizeMeasuredAt < 0.0 || Now - ReplaySizeMeasuredAt >= ReplaySizeInterval))
	{
		// Works on a copy, because thinning would otherwise remove snapshots from the recording
		// still in progress.
		FSocialGhostReplay Copy = Recorder->GetReplay();
		Copy.Thin(SocialGhostTweakables::ReplayFramerateMin.Get(), SocialGhostTweakables::ReplayFramerateMax.Get());
		MeasuredReplaySize = Copy.GetSerializedData().Num();
		ReplaySizeMeasuredAt = Now;
	}
	return MeasuredReplaySize;
}

void USocialGhostManager::DrawOverlayReplay()
{
	const USocialGhostRecorderComponent* Recorder = GetRecorder();
	if (Recorder == nullptr)
	{
		return;
	}
	const FSocialGhostReplay& Replay = Recorder->GetReplay();
	const FBox Area = Replay.GetArea();
	const float AreaSize = Area.IsValid ? static_cast<float>(Area.GetSize().GetMax()) : 0.f;
	// Red marks a length that TrimReplay would refuse as too short. The colour follows the length
	// before death, while the number shown is the full length.
	ImGui::TextColored(Replay.GetLengthBeforeDeath() < MinGameplayReplayLength ? Red : Green, "Current replay length: %.1f", Replay.GetLength());
	// Uses the same limit on the largest side of the area as TrimReplay; an invalid area counts as
	// 0 and shows red.
	ImGui::TextColored(AreaSize < MinReplayAreaMaxDimension ? Red : Green, "Current replay area: %.1f", AreaSize);
	const int32 Size = MeasureCurrentReplaySize();
	PeakReplaySize = FMath::Max(PeakReplaySize, Size);
	ImGui::Text("Current replay size: %i kb", Size / 1024);
	ImGui::Text("Peak replay size: %i kb", PeakReplaySize / 1024);
	// The temporary string lives until the end of the whole call, so its characters stay valid
	// while ImGui formats them. The empty test guards Last().
	ImGui::Text("Current snapshot flags: %s", *(Replay.Snapshots.IsEmpty() ? FString() : SnapshotFlagsText(Replay.Snapshots.Last().Flags)));
}

// Shows the same retain scores as the page's local corpse table, in a shorter form that can stay
// visible during play.
void USocialGhostManager::DrawOverlayRetention()
{
	const TArray<FSocialGhostReplay>& Replays = SocialManager->GetPlayerState().LocalCorpseList;
	BeginTable("OverlayRetention", {"Room", "Biome", "Retain Score"});
	for (int32 Index = 0; Index < Replays.Num(); ++Index)
	{
		Cell(SocialManager->GetRoomName(Replays[Index].RoomId));
		Cell(ZRNUEnumToString(Replays[Index].Biome));
		Cell(FString::Printf(TEXT("%.2f"), ScoreCorpseReplayForRetaining(Index, Replays)));
	}
	EndTable();
}
