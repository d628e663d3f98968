/*
 * Builds a grid level of rooms and turns it into floor and wall transforms. Generate places large
 * rooms, picks two as ends, fills the bounds with one-cell rooms, searches routes between the
 * ends, prunes the rooms off them and opens the doors between those left; Output then reads the
 * result. CellRooms maps a cell to its room and Doors maps a cell edge to the rooms on its two
 * sides; both have to stay in step with Placed. The steps draw from one random stream, so adding,
 * dropping or reordering a draw changes the layout a seed gives.
 */
#include "Game/LevelGen/GridGen/GridGenLayout.h"

#include <algorithm>
#include <cmath>

namespace GridGenLayout
{
	// End rooms are drawn in pairs until two lie far enough apart; settings under which no such
	// pair exists would draw for ever, so after this many the farthest pair drawn is taken.
	constexpr int32 MaxEndRoomDraws = 10000;
	constexpr float UnreachedDistance = 1000000000.f;
	// A large room is at most 3 cells wide as a rectangle, and a blob of 15 cells reaches at
	// most 14 cells from its first one on each side.
	constexpr int64 LargestRoomExtent = 29;

	FIntPoint CentreOf(const TArray<FIntPoint>& Cells)
	{
		if (Cells.Num() == 0)
		{
			return FIntPoint(0, 0);
		}
		int64 SumX = 0;
		int64 SumY = 0;
		for (const FIntPoint& Cell : Cells)
		{
			SumX += Cell.X;
			SumY += Cell.Y;
		}
		// Integer division truncates toward zero, as the rule asks.
		return FIntPoint((int32)(SumX / Cells.Num()), (int32)(SumY / Cells.Num()));
	}
}

FGridGenLayout::FGridGenLayout(const FGridGenGeneratorSettings& InSettings, const FRandomStream& InRnd)
	: Settings(InSettings)
	, Rnd(InRnd)
{
}

// An upper bound on the grid's cells, worked out from the settings alone. A placement size of 10
// and a border of 2 give a side of 10 + 58 + 4 = 72, so 5184 cells.
int64 FGridGenLayout::MaxCellsFor(const FGridGenGeneratorSettings& InSettings)
{
	const int64 Placement = FMath::Max<int64>(InSettings.big_room_placement_size, 1);
	const int64 Side = Placement + 2 * GridGenLayout::LargestRoomExtent + 2 * FMath::Max<int64>(InSettings.map_room_border_size, 0);
	// Settings near the int32 limits make a side whose square leaves int64: such a grid is over
	// any cap, so it saturates instead of wrapping to a small (or negative) count.
	constexpr int64 LargestSquarableSide = 3037000499;
	return Side > LargestSquarableSide ? MAX_int64 : Side * Side;
}

// Takes one value from the stream and returns 0 to Count - 1: a fraction of 0.74 with Count 4
// gives 2. Count must be at least 1, since 0 would return -1.
int32 FGridGenLayout::Draw(int32 Count) const
{
	// The float product, truncated; a product rounded up to Count itself stays in range.
	return FMath::Min((int32)(Rnd.GetFraction() * (float)Count), Count - 1);
}

bool FGridGenLayout::Generate(FString& OutError)
{
	PlaceBigRooms();
	if (Placed.Num() == 0)
	{
		OutError = TEXT("no room was placed");
		return false;
	}
	ChooseEndRooms();
	PlaceFiller();
	if (Settings.total_start_end_times <= 0)
	{
		// Nothing would be marked, every room pruned, and the output would have no origin.
		OutError = TEXT("no route is searched");
		return false;
	}
	for (int32 Search = 0; Search < Settings.total_start_end_times; ++Search)
	{
		const FPath Path = SearchRoute();
		for (int32 RoomIndex : Path.Rooms)
		{
			// Marked before the next search, because Passes bars rooms of earlier routes. A room
			// without route data gets its weight drawn here.
			GetRouteData(RoomIndex).bOnRoute = true;
		}
		OpenDoors.Append(Path.Doors);
	}
	Prune();
	OpenSharedDoors();
	return true;
}

// A door key names a cell edge: axis 0 is the low-Y side of cell (X, Y), axis 1 its low-X side.
// The far sides are therefore written as the low side of the next cell, and two rooms that share
// an edge arrive at the same key. A 2 by 3 room has 6 cells and 10 keys.
void FGridGenLayout::MakeRectangle(int32 Width, int32 Height, FRoom& Out)
{
	for (int32 Y = 0; Y < Height; ++Y)
	{
		for (int32 X = 0; X < Width; ++X)
		{
			Out.Cells.Add(FIntPoint(X, Y));
		}
	}
	for (int32 X = 0; X < Width; ++X)
	{
		Out.DoorKeys.Add({0, X, 0});
	}
	for (int32 X = 0; X < Width; ++X)
	{
		Out.DoorKeys.Add({0, X, Height});
	}
	for (int32 Y = 0; Y < Height; ++Y)
	{
		Out.DoorKeys.Add({1, 0, Y});
	}
	for (int32 Y = 0; Y < Height; ++Y)
	{
		Out.DoorKeys.Add({1, Width, Y});
	}
}

// Grows from (0, 0) by stepping from a random member to a random neighbour. A step onto a member
// adds nothing and is drawn again, so the number of draws varies with the shape. Edges around an
// enclosed gap get door keys as well.
void FGridGenLayout::MakeBlob(int32 CellCount, FRoom& Out) const
{
	static const FIntPoint Steps[4] = {FIntPoint(1, 0), FIntPoint(-1, 0), FIntPoint(0, 1), FIntPoint(0, -1)};
	TSet<FIntPoint> Members;
	Out.Cells.Add(FIntPoint(0, 0));
	Members.Add(FIntPoint(0, 0));
	while (Out.Cells.Num() < CellCount)
	{
		const FIntPoint From = Out.Cells[Draw(Out.Cells.Num())];
		const FIntPoint Cell = From + Steps[Draw(4)];
		if (!Members.Contains(Cell))
		{
			Members.Add(Cell);
			Out.Cells.Add(Cell);
		}
	}
	for (const FIntPoint& Cell : Out.Cells)
	{
		if (!Members.Contains(FIntPoint(Cell.X - 1, Cell.Y)))
		{
			Out.DoorKeys.Add({1, Cell.X, Cell.Y});
		}
		if (!Members.Contains(FIntPoint(Cell.X + 1, Cell.Y)))
		{
			Out.DoorKeys.Add({1, Cell.X + 1, Cell.Y});
		}
		if (!Members.Contains(FIntPoint(Cell.X, Cell.Y - 1)))
		{
			Out.DoorKeys.Add({0, Cell.X, Cell.Y});
		}
		if (!Members.Contains(FIntPoint(Cell.X, Cell.Y + 1)))
		{
			Out.DoorKeys.Add({0, Cell.X, Cell.Y + 1});
		}
	}
}

// All cells are tested before anything is changed, so a refused shape leaves no trace in CellRooms
// or Doors.
void FGridGenLayout::Place(const FRoom& Shape, const FIntPoint& Offset)
{
	for (const FIntPoint& Cell : Shape.Cells)
	{
		if (CellRooms.Contains(Cell + Offset))
		{
			return;
		}
	}
	const int32 RoomIndex = Rooms.AddDefaulted();
	FRoom& Room = Rooms[RoomIndex];
	Room.bPlaced = true;
	Room.Cells.Reserve(Shape.Cells.Num());
	for (const FIntPoint& Cell : Shape.Cells)
	{
		Room.Cells.Add(Cell + Offset);
		CellRooms.Add(Cell + Offset, RoomIndex);
	}
	Room.DoorKeys.Reserve(Shape.DoorKeys.Num());
	for (const FGridGenDoorKey& Key : Shape.DoorKeys)
	{
		const FGridGenDoorKey Moved{Key.Axis, Key.X + Offset.X, Key.Y + Offset.Y};
		Room.DoorKeys.Add(Moved);
		// An edge has two sides and a cell holds one room at most, so two slots are enough.
		FDoorSlots& Slots = Doors.FindOrAdd(Moved);
		if (Slots.First == INDEX_NONE)
		{
			Slots.First = RoomIndex;
		}
		else if (Slots.Second == INDEX_NONE)
		{
			Slots.Second = RoomIndex;
		}
	}
	Room.Centre = GridGenLayout::CentreOf(Room.Cells);
	Placed.Add(RoomIndex);
	// A placement only widens the bounds, so they follow without a walk over every cell.
	for (const FIntPoint& Cell : Room.Cells)
	{
		BoundsMin = FIntPoint(FMath::Min(BoundsMin.X, Cell.X), FMath::Min(BoundsMin.Y, Cell.Y));
		BoundsMax = FIntPoint(FMath::Max(BoundsMax.X, Cell.X), FMath::Max(BoundsMax.Y, Cell.Y));
	}
}

// The entry in Rooms stays, because room indices are positions in that array. Placed and the
// bounds are left to the caller.
void FGridGenLayout::Remove(int32 RoomIndex)
{
	FRoom& Room = Rooms[RoomIndex];
	for (const FIntPoint& Cell : Room.Cells)
	{
		CellRooms.Remove(Cell);
	}
	for (const FGridGenDoorKey& Key : Room.DoorKeys)
	{
		FDoorSlots* Slots = Doors.Find(Key);
		if (Slots == nullptr)
		{
			continue;
		}
		Slots->First = Slots->First == RoomIndex ? INDEX_NONE : Slots->First;
		Slots->Second = Slots->Second == RoomIndex ? INDEX_NONE : Slots->Second;
		if (Slots->First == INDEX_NONE && Slots->Second == INDEX_NONE)
		{
			Doors.Remove(Key);
		}
	}
	Room.bPlaced = false;
}

void FGridGenLayout::UpdateBounds()
{
	BoundsMin = FIntPoint(MAX_int32, MAX_int32);
	BoundsMax = FIntPoint(MIN_int32, MIN_int32);
	for (const TPair<FIntPoint, int32>& Entry : CellRooms)
	{
		BoundsMin = FIntPoint(FMath::Min(BoundsMin.X, Entry.Key.X), FMath::Min(BoundsMin.Y, Entry.Key.Y));
		BoundsMax = FIntPoint(FMath::Max(BoundsMax.X, Entry.Key.X), FMath::Max(BoundsMax.Y, Entry.Key.Y));
	}
}

void FGridGenLayout::PlaceBigRooms()
{
	for (int32 Attempt = 0; Attempt < Settings.big_room_count; ++Attempt)
	{
		// Both sizes, 2 or 3, are drawn even when the room becomes a blob, which ignores them;
		// moving these draws into the rectangle branch would shift the stream.
		const int32 Height = 2 + Draw(2);
		const int32 Width = 2 + Draw(2);
		FRoom Shape;
		if (Rnd.GetFraction() < Settings.random_shaped_room_percent)
		{
			// Gives 3 to 15 cells. LargestRoomExtent counts on that limit: 14 cells to each side
			// of the first make 14 + 1 + 14 = 29.
			MakeBlob(3 + Draw(13), Shape);
		}
		else
		{
			MakeRectangle(Width, Height, Shape);
		}
		// At 0 no draws are made here at all; at 1 no key survives, as a fraction stays below 1.
		if (Settings.remove_doors_percent > 0.f)
		{
			TArray<FGridGenDoorKey> Kept;
			for (const FGridGenDoorKey& Key : Shape.DoorKeys)
			{
				if (Rnd.GetFraction() > Settings.remove_doors_percent)
				{
					Kept.Add(Key);
				}
			}
			Shape.DoorKeys = MoveTemp(Kept);
		}
		// Both kinds of shape contain (0, 0), so with a placement size below 1 the rooms all
		// collide there and only the first is kept.
		FIntPoint Offset(0, 0);
		if (Settings.big_room_placement_size >= 1)
		{
			const int32 OffsetY = Draw(Settings.big_room_placement_size);
			const int32 OffsetX = Draw(Settings.big_room_placement_size);
			Offset = FIntPoint(OffsetX, OffsetY);
		}
		Place(Shape, Offset);
	}
}

// Both ends are drawn independently and may be the same room. For a distance of 5, centres (0, 0)
// and (3, 4) pass, as 25 >= 25. Runs before PlaceFiller, so the ends are large rooms.
void FGridGenLayout::ChooseEndRooms()
{
	const int64 MinDistance = Settings.big_room_placement_size;
	// Starting below 0 makes the first pair count even at distance 0, so both ends are set when
	// the draws run out.
	int64 FarthestSquared = -1;
	for (int32 Pair = 0; Pair < GridGenLayout::MaxEndRoomDraws; ++Pair)
	{
		const int32 Start = Placed[Draw(Placed.Num())];
		const int32 End = Placed[Draw(Placed.Num())];
		const int64 DX = Rooms[Start].Centre.X - Rooms[End].Centre.X;
		const int64 DY = Rooms[Start].Centre.Y - Rooms[End].Centre.Y;
		// Compared squared and in integers: the root of dx² + dy² is at least the distance
		// exactly when the squares compare so.
		const int64 DistanceSquared = DX * DX + DY * DY;
		if (MinDistance <= 0 || DistanceSquared >= MinDistance * MinDistance)
		{
			StartRoom = Start;
			EndRoom = End;
			return;
		}
		if (DistanceSquared > FarthestSquared)
		{
			FarthestSquared = DistanceSquared;
			StartRoom = Start;
			EndRoom = End;
		}
	}
	bEndRoomsTooClose = true;
}

void FGridGenLayout::PlaceFiller()
{
	FRoom Cell;
	Cell.Cells.Add(FIntPoint(0, 0));
	Cell.DoorKeys = {{1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, 1}};
	const int32 Border = Settings.map_room_border_size;
	// Fixed before the loop, since Place widens the bounds as it goes. Bounds (0, 0) to (4, 3)
	// with a border of 1 give 7 by 6 cells to try; Place refuses the taken ones.
	const FIntPoint Low = BoundsMin - FIntPoint(Border, Border);
	const FIntPoint High = BoundsMax + FIntPoint(Border, Border);
	for (int32 Y = Low.Y; Y <= High.Y; ++Y)
	{
		for (int32 X = Low.X; X <= High.X; ++X)
		{
			Place(Cell, FIntPoint(X, Y));
		}
	}
}

// The weight is drawn on first use and then kept for later searches, so the order in which rooms
// are first looked at decides their weights. A minimum of 0.5, a fraction of 0.4 and a power of 2
// give 0.7 squared, 0.49.
FGridGenLayout::FRouteData& FGridGenLayout::GetRouteData(int32 RoomIndex)
{
	TOptional<FRouteData>& Route = Rooms[RoomIndex].Route;
	if (!Route.IsSet())
	{
		const float Base = Settings.room_weight_min + (1.f - Settings.room_weight_min) * Rnd.GetFraction();
		// The power in double precision, rounded once to float: the same on every C library.
		Route.Emplace(FRouteData{(float)std::pow((double)Base, (double)Settings.room_weight_pow), false});
	}
	return Route.GetValue();
}

bool FGridGenLayout::Passes(int32 RoomIndex)
{
	// The ends pass before their route data is looked at, so theirs is first made when costed.
	if (RoomIndex == StartRoom || RoomIndex == EndRoom)
	{
		return true;
	}
	if (!GetRouteData(RoomIndex).bOnRoute)
	{
		return true;
	}
	// A larger room on an earlier route stays barred whatever the setting.
	return Settings.allow_reuse_of_single_cell_rooms && Rooms[RoomIndex].Cells.Num() == 1;
}

// Dijkstra's search with a linear scan for the nearest open room. A room's weight is paid on
// entering it, so the start is free: rooms of 0.3 and 0.2 before an end of 0.5 cost 1.0 and beat a
// single room of 0.9, which costs 1.4.
FGridGenLayout::FPath FGridGenLayout::SearchRoute()
{
	TArray<float> Distance;
	TArray<int32> Predecessor;
	TArray<FGridGenDoorKey> EntryDoor;
	Distance.Init(GridGenLayout::UnreachedDistance, Rooms.Num());
	Predecessor.Init(INDEX_NONE, Rooms.Num());
	EntryDoor.SetNum(Rooms.Num());
	Distance[StartRoom] = 0.f;

	TArray<int32> Open = Placed;
	while (Open.Num() > 0)
	{
		int32 Best = 0;
		for (int32 Index = 1; Index < Open.Num(); ++Index)
		{
			if (Distance[Open[Index]] < Distance[Open[Best]])
			{
				Best = Index;
			}
		}
		const int32 U = Open[Best];
		// Keeps the order of Open, so that of equally near rooms the one placed earlier is taken
		// first.
		Open.RemoveAt(Best);
		if (U == EndRoom)
		{
			break;
		}
		for (const FGridGenDoorKey& Key : Rooms[U].DoorKeys)
		{
			const FDoorSlots* Slots = Doors.Find(Key);
			if (Slots == nullptr)
			{
				continue;
			}
			// The room across the edge; INDEX_NONE when only U has a door there, which makes the
			// edge a wall.
			const int32 V = Slots->First == U ? Slots->Second : Slots->First;
			if (V == INDEX_NONE || !Passes(V))
			{
				continue;
			}
			const float Total = Distance[U] + GetRouteData(V).RouteWeight;
			// Strictly less, so the first of two equal ways stays. With weights of 0 or more, a
			// room still at UnreachedDistance cannot improve a neighbour.
			if (Total < Distance[V])
			{
				Distance[V] = Total;
				Predecessor[V] = U;
				EntryDoor[V] = Key;
			}
		}
	}

	FPath Path;
	// Walks back from the end, then reverses, so door N joins rooms N and N + 1. If the end was
	// not reached, the path is the start room alone, with no doors.
	for (int32 Room = EndRoom; Predecessor[Room] != INDEX_NONE; Room = Predecessor[Room])
	{
		Path.Rooms.Add(Room);
		Path.Doors.Add(EntryDoor[Room]);
	}
	Path.Rooms.Add(StartRoom);
	std::reverse(Path.Rooms.GetData(), Path.Rooms.GetData() + Path.Rooms.Num());
	std::reverse(Path.Doors.GetData(), Path.Doors.GetData() + Path.Doors.Num());
	return Path;
}

void FGridGenLayout::Prune()
{
	TArray<int32> Kept;
	// Remove does not touch Placed, so the loop may call it. Kept preserves the placing order,
	// from which Output takes its origin.
	for (int32 RoomIndex : Placed)
	{
		const TOptional<FRouteData>& Route = Rooms[RoomIndex].Route;
		if (Route.IsSet() && Route->bOnRoute)
		{
			Kept.Add(RoomIndex);
		}
		else
		{
			Remove(RoomIndex);
		}
	}
	Placed = MoveTemp(Kept);
	// Nothing reads the bounds between two removals, so one walk after the last serves.
	UpdateBounds();
}

// Has to follow Prune, when the slots name kept rooms only. It also opens doors between kept rooms
// that no route walked through.
void FGridGenLayout::OpenSharedDoors()
{
	for (const TPair<FGridGenDoorKey, FDoorSlots>& Entry : Doors)
	{
		if (Entry.Value.First != INDEX_NONE && Entry.Value.Second != INDEX_NONE)
		{
			OpenDoors.Add(Entry.Key);
		}
	}
}

// Free cells share INDEX_NONE, so Output sees no border between two of them.
int32 FGridGenLayout::RoomAt(const FIntPoint& Cell) const
{
	const int32* Found = CellRooms.Find(Cell);
	return Found != nullptr ? *Found : INDEX_NONE;
}

void FGridGenLayout::Output(TArray<FTransform>& OutFloors, TArray<FTransform>& OutWallX, TArray<FTransform>& OutWallY) const
{
	if (Placed.Num() == 0)
	{
		return;
	}
	// The first cell of the first kept room becomes (0, 0), wherever the rooms lay in the grid.
	const FIntPoint Origin = Rooms[Placed[0]].Cells[0];
	for (int32 RoomIndex : Placed)
	{
		for (const FIntPoint& Cell : Rooms[RoomIndex].Cells)
		{
			OutFloors.Add(FTransform(FVector((float)(Cell.X - Origin.X), (float)(Cell.Y - Origin.Y), 0.f)));
		}
	}
	// Each cell is compared with its low-X and low-Y neighbours only, so the loops run one cell
	// past the maximum to close the high sides. A lone one-cell room gets walls at -0.5 and 0.5 on
	// both axes, four in all.
	for (int32 Y = BoundsMin.Y; Y <= BoundsMax.Y + 1; ++Y)
	{
		for (int32 X = BoundsMin.X; X <= BoundsMax.X + 1; ++X)
		{
			const int32 Here = RoomAt(FIntPoint(X, Y));
			if (Here != RoomAt(FIntPoint(X - 1, Y)) && !OpenDoors.Contains({1, X, Y}))
			{
				OutWallX.Add(FTransform(FVector((float)(X - Origin.X) - 0.5f, (float)(Y - Origin.Y), 0.5f)));
			}
			if (Here != RoomAt(FIntPoint(X, Y - 1)) && !OpenDoors.Contains({0, X, Y}))
			{
				OutWallY.Add(FTransform(FVector((float)(X - Origin.X), (float)(Y - Origin.Y) - 0.5f, 0.5f)));
			}
		}
	}
}
