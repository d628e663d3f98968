/*
 * Checks room descriptions both as shipped assets and as small rooms built in memory. The fixture
 * points the project content directory at the repository, so that /Game/ paths load the shipped
 * assets, and puts the previous directory back afterwards. The plain tests need no files: they
 * build rooms with MakeRoom and check door lookup, the minimap mesh and the name catalogue. The
 * last test reads the project configuration into an asset manager and compares its room list with
 * the names found on disk, then drives the ticker by hand to watch a load complete.
 */
#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Engine/AssetManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "HAL/FileManager.h"
#include "Math/Matrix.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	class FShippedRoomsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			PreviousContentDir = FPaths::ProjectContentDir();
			FPaths::SetProjectContentDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/")));
		}

		void TearDown() override { FPaths::SetProjectContentDir(PreviousContentDir); }

		// Lists the asset files on disk, so a newly added room is covered without editing a test.
		// The names are sorted because the order of a directory listing is not something to rely
		// on, and the asset manager test compares whole arrays.
		static TArray<FString> ShippedRoomNames()
		{
			TArray<FString> Files;
			IFileManager::Get().FindFiles(Files, *((FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/LevelGen/Rooms/*.asset"))), true, false);
			TArray<FString> Names;
			for (const FString& File : Files)
			{
				Names.Add(FPaths::GetBaseFilename(File));
			}
			Names.Sort();
			return Names;
		}

		FString PreviousContentDir;
	};

	// Builds a room in the transient package with one door per given type, in the given order.
	// Attributes, transforms and triangles are not filled in here, so a test that needs them must
	// set them itself.
	ULevelGenRoomInfo* MakeRoom(const TCHAR* Name, TArray<FName> DoorTypes = {})
	{
		ULevelGenRoomInfo* Room = NewObject<ULevelGenRoomInfo>(GetTransientPackage());
		Room->RoomName = Name;
		for (const FName& Type : DoorTypes)
		{
			ULevelGenRoomDoor* Door = NewObject<ULevelGenRoomDoor>(Room);
			Door->DoorType = Type;
			Room->Doors.Add(Door);
		}
		return Room;
	}
}

TEST_F(FShippedRoomsTest, EveryShippedRoomLoadsWithItsDoorsOutsideItsCollision)
{
	const TArray<FString> Names = ShippedRoomNames();
	ASSERT_GE(Names.Num(), 12);
	TSet<FName> DoorTypes;
	TSet<FName> LocatorTypes;
	int32 StartRooms = 0;
	int32 LimitedRooms = 0;
	for (const FString& Name : Names)
	{
		// An object path is the package path, a dot and the object name, and here both names are
		// the file name: Hall_Large gives /Game/LevelGen/Rooms/Hall_Large.Hall_Large.
		const FString Path = FString::Printf(TEXT("/Game/LevelGen/Rooms/%s.%s"), *Name, *Name);
		ULevelGenRoomInfo* Room = LoadObject<ULevelGenRoomInfo>(nullptr, *Path);
		// The pointer checks are ASSERTs because the lines after them dereference the pointers;
		// the value checks are EXPECTs, so one bad room does not hide the others.
		ASSERT_NE(Room, nullptr) << *Name;
		EXPECT_EQ(Room->GetPathName(), Path);
		EXPECT_EQ(Room->RoomName, Name);
		ASSERT_NE(Room->Attributes, nullptr) << *Name;
		EXPECT_EQ(Room->Attributes->GetOuter(), Room);
		StartRooms += Room->Attributes->RoomType == FName(TEXT("Start")) ? 1 : 0;
		LimitedRooms += Room->Attributes->MaximumToPlace > 0 ? 1 : 0;
		// Triangles is a flat list of corners, three to a triangle. It must hold points before the
		// bounding box below is built from it.
		ASSERT_GT(Room->Triangles.Num(), 0) << *Name;
		EXPECT_EQ(Room->Triangles.Num() % 3, 0) << *Name;
		FBox Collision(Room->Triangles);
		ASSERT_FALSE(Room->Doors.IsEmpty()) << *Name;
		for (const ULevelGenRoomDoor* Door : Room->Doors)
		{
			ASSERT_NE(Door, nullptr) << *Name;
			DoorTypes.Add(Door->DoorType);
			EXPECT_TRUE(Door->TranformMtx.Equals(Door->Tranform.ToMatrixNoScale(), 1e-4f)) << *Name;
			// Joined rooms meet at the door plane; collision kept behind it keeps them from touching.
			const FVector DoorPoint = Door->Tranform.GetLocation();
			const FVector Outward = Door->Tranform.GetRotation().GetForwardVector();
			EXPECT_FALSE(Collision.IsInsideOrOn(DoorPoint)) << *Name;
			// Steps 20 units back through the door and 100 up, and must land strictly inside the
			// box. A door at the origin facing +X is probed at (-20, 0, 100), so a door that faces
			// into its own room fails here.
			EXPECT_TRUE(Collision.IsInside(DoorPoint - Outward * 20.f + FVector(0.f, 0.f, 100.f))) << *Name;
		}
		for (const ULevelGenRoomLocator* Locator : Room->Locators)
		{
			LocatorTypes.Add(Locator->LocatorType);
		}
	}
	// These totals run over all the rooms together: one start room exactly, and at least two rooms
	// with a limit on how often they are placed.
	EXPECT_EQ(StartRooms, 1);
	EXPECT_GE(DoorTypes.Num(), 3);
	EXPECT_GE(LocatorTypes.Num(), 3);
	EXPECT_GE(LimitedRooms, 2);
}

TEST(LevelGenRoomInfo, ContainsDoorOfTypeLooksAtEveryDoor)
{
	const ULevelGenRoomInfo* Doorless = MakeRoom(TEXT("Doorless"));
	const ULevelGenRoomInfo* Room = MakeRoom(TEXT("Room"), {TEXT("Small"), TEXT("Large")});
	EXPECT_FALSE(Doorless->ContainsDoorOfType(TEXT("Small")));
	// An empty name must not count as a match when there is no door to compare it with.
	EXPECT_FALSE(Doorless->ContainsDoorOfType(NAME_None));
	EXPECT_TRUE(Room->ContainsDoorOfType(TEXT("Small")));
	EXPECT_TRUE(Room->ContainsDoorOfType(TEXT("Large")));
	EXPECT_FALSE(Room->ContainsDoorOfType(TEXT("Medium")));
}

TEST(LevelGenRoomInfo, MinimapTrianglesAreCompletedFromPositionsAlone)
{
	ULevelGenRoomInfo* Room = MakeRoom(TEXT("Minimap"));
	// Two triangles of a square folded along its diagonal: each shared vertex gets the mean of both faces.
	Room->MinimapTriangles = {FVector(0, 0, 0), FVector(0, 1, 0), FVector(1, 0, 0), FVector(1, 0, 0), FVector(0, 1, 0), FVector(1, 1, 1)};
	// One colour for six corners: the corners without a colour of their own are expected to come
	// out white.
	Room->MinimapTrianglesColors = {FColor(255, 0, 51, 255)};
	const FMinimapMeshData Mesh = Room->GetMinimapTriangles();
	// With no indices given, the corners are numbered in order, one index per position.
	EXPECT_EQ(Mesh.Indices, TArray<int32>({0, 1, 2, 3, 4, 5}));
	ASSERT_EQ(Mesh.Normal.Num(), 6);
	// (P2 - P0) x (P1 - P0) of the first face points up.
	EXPECT_TRUE(Mesh.Normal[0].Equals(FVector(0, 0, 1), 1e-5f)) << *Mesh.Normal[0].ToString();
	// Corner 5 belongs to the second face alone, so its normal is that face's own: (0, 1, 1) x
	// (-1, 1, 0) = (-1, -1, 1), scaled to length 1.
	const FVector SecondFace = FVector::CrossProduct(FVector(1, 1, 1) - FVector(1, 0, 0), FVector(0, 1, 0) - FVector(1, 0, 0)).GetSafeNormal();
	EXPECT_TRUE(Mesh.Normal[5].Equals(SecondFace, 1e-5f)) << *Mesh.Normal[5].ToString();
	// Corner 1 is shared by both faces. The plain mean of their unit normals is about 0.89 long,
	// so this fails if the mean is not normalised again.
	EXPECT_NEAR(Mesh.Normal[1].Size(), 1.f, 1e-5f);
	ASSERT_EQ(Mesh.Color.Num(), 6);
	// The channels are divided by 255 with no sRGB curve: 51 becomes 0.2, where an sRGB decode
	// would give about 0.03.
	EXPECT_TRUE(Mesh.Color[0].Equals(FLinearColor(1.f, 0.f, 0.2f, 1.f), 1e-6f));
	for (int32 Index = 1; Index < 6; ++Index)
	{
		EXPECT_EQ(Mesh.Color[Index], FLinearColor::White);
	}

	// Given indices and normals are kept as they are.
	Room->MinimapTrianglesIndices = {2, 1, 0};
	// Normals of length 5 show that given normals are not normalised either. There are six, one
	// for each position.
	Room->MinimapTrianglesNormals.Init(FVector(0, 0, 5), 6);
	const FMinimapMeshData Given = Room->GetMinimapTriangles();
	EXPECT_EQ(Given.Indices, TArray<int32>({2, 1, 0}));
	EXPECT_EQ(Given.Normal[3], FVector(0, 0, 5));
}

TEST(LevelGenRoomInfo, CatalogueFindsAndSortsNamesWithoutRegardToCase)
{
	ULevelGenRoomInfos* Catalogue = NewObject<ULevelGenRoomInfos>(GetTransientPackage());
	ULevelGenRoomInfo* C = MakeRoom(TEXT("Room_C"));
	ULevelGenRoomInfo* B = MakeRoom(TEXT("room_b"));
	ULevelGenRoomInfo* A = MakeRoom(TEXT("ROOM_A"));
	// Added in reverse name order, so Sort has to move them. The lookups come before Sort and so
	// show that FindRoom does not depend on it.
	Catalogue->AddRoom(C);
	Catalogue->AddRoom(B);
	Catalogue->AddRoom(A);
	EXPECT_EQ(Catalogue->FindRoom(TEXT("room_c")), C);
	EXPECT_EQ(Catalogue->FindRoom(TEXT("ROOM_B")), B);
	EXPECT_EQ(Catalogue->FindRoom(TEXT("Room_A")), A);
	EXPECT_EQ(Catalogue->FindRoom(TEXT("Room_D")), nullptr);
	Catalogue->Sort();
	EXPECT_EQ(Catalogue->Infos, TArray<ULevelGenRoomInfo*>({A, B, C}));
}

// Selections list rooms by slot: one per distinct name in the order the old name sort gave
// (underscore orders before letters ignoring case), each the room its name resolves to.
TEST(LevelGenRoomInfo, NamedRoomSlotsFollowNameOrderAndResolveAsNamesDo)
{
	ULevelGenRoomInfos* Catalogue = NewObject<ULevelGenRoomInfos>(GetTransientPackage());
	ULevelGenRoomInfo* Ab = MakeRoom(TEXT("a_b"));
	ULevelGenRoomInfo* Aab = MakeRoom(TEXT("AAB"));
	ULevelGenRoomInfo* First = MakeRoom(TEXT("Hall"));
	ULevelGenRoomInfo* Second = MakeRoom(TEXT("HALL"));
	// Hall and HALL differ in case alone, so four rooms make three names. The test does not fix
	// which of the two wins, just that the slot and FindRoom agree on it.
	for (ULevelGenRoomInfo* Room : {First, Ab, Aab, Second})
	{
		Catalogue->AddRoom(Room);
	}
	ASSERT_EQ(Catalogue->GetNamedRooms().Num(), 3);
	EXPECT_EQ(Catalogue->GetNamedRooms()[2], Catalogue->FindRoom(TEXT("hall")));
	TArray<FString> Names = {TEXT("a_b"), TEXT("AAB"), TEXT("Hall")};
	// In lower case '_' is 95 and 'a' is 97, so the slots are a_b, AAB, Hall. Folding to upper
	// case, where 'A' is 65, would put AAB first.
	Names.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; });
	for (int32 Slot = 0; Slot < Names.Num(); ++Slot)
	{
		// The upper-case query shows that slots, too, are found without regard to case.
		EXPECT_EQ(Catalogue->FindNamedRoomSlot(Names[Slot].ToUpper()), Slot) << *Names[Slot];
		EXPECT_EQ(Catalogue->GetNamedRooms()[Slot], Catalogue->FindRoom(Names[Slot]));
	}
	// A slot needs the whole name: a shorter prefix, a longer name and an empty one all find
	// nothing.
	EXPECT_EQ(Catalogue->FindNamedRoomSlot(TEXT("Hal")), INDEX_NONE);
	EXPECT_EQ(Catalogue->FindNamedRoomSlot(TEXT("Halls")), INDEX_NONE);
	EXPECT_EQ(Catalogue->FindNamedRoomSlot(TEXT("")), INDEX_NONE);
}

TEST_F(FShippedRoomsTest, TheAssetManagerListsTheShippedRoomsInNameOrderAndLoadsThemInALaterFrame)
{
	// The project's own configuration names the types.
	const FString PreviousProjectDir = FPaths::ProjectDir();
	// The project directory points at the repository just while the configuration is read and the
	// manager is created, and is put back before any check can leave the test.
	FPaths::SetProjectDir(FString(QUILLARK_SOURCE_DIR));
	FConfigCacheIni::InitializeConfigSystem();
	UAssetManager* Manager = NewObject<UAssetManager>();
	FPaths::SetProjectDir(PreviousProjectDir);
	TArray<FPrimaryAssetId> Ids;
	ASSERT_TRUE(Manager->GetPrimaryAssetIdList(FPrimaryAssetType(TEXT("LevelGenRoomInfo")), Ids));
	TArray<FString> Names;
	for (const FPrimaryAssetId& Id : Ids)
	{
		Names.Add(Id.PrimaryAssetName.ToString());
	}
	EXPECT_EQ(Names, ShippedRoomNames());
	const FPrimaryAssetId Hall(FPrimaryAssetType(TEXT("LevelGenRoomInfo")), TEXT("Hall_Large"));
	EXPECT_EQ(Manager->GetPrimaryAssetPath(Hall).ToString(), TEXT("/Game/LevelGen/Rooms/Hall_Large.Hall_Large"));

	TArray<FPrimaryAssetId> Maps;
	ASSERT_TRUE(Manager->GetPrimaryAssetIdList(FPrimaryAssetType(TEXT("Map")), Maps));
	// Maps go by their full package path as asset name, while rooms go by the short name.
	EXPECT_TRUE(Maps.Contains(FPrimaryAssetId(FPrimaryAssetType(TEXT("Map")), TEXT("/Game/Maps/Arena"))));
	TArray<FPrimaryAssetId> Unknown;
	EXPECT_FALSE(Manager->GetPrimaryAssetIdList(FPrimaryAssetType(TEXT("NoSuchType")), Unknown));

	int32 Completions = 0;
	// The lambda counts through a reference to the local Completions, and the handle is held until
	// the end of the test.
	TSharedPtr<FStreamableHandle> Handle =
		Manager->LoadPrimaryAssets(Ids, TArray<FName>(), FStreamableDelegate::CreateLambda([&Completions] { ++Completions; }));
	ASSERT_TRUE(Handle.IsValid());
	FTSTicker::GetCoreTicker().Tick(0.f);
	EXPECT_EQ(Completions, 0) << "completed in the frame it was asked in";
	// Moving the frame counter on by hand is what makes the next tick a later frame. The tick
	// before it, in the frame of the request, must leave the count at 0.
	++GFrameCounter;
	FTSTicker::GetCoreTicker().Tick(0.f);
	EXPECT_EQ(Completions, 1);
	for (const FPrimaryAssetId& Id : Ids)
	{
		EXPECT_NE(Manager->GetPrimaryAssetObject<ULevelGenRoomInfo>(Id), nullptr) << *Id.ToString();
	}
}
