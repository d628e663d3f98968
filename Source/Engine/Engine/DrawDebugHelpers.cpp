/*
 * Stores debug drawings per world in one process-wide map. A draw call fetches its world's record,
 * which first sheds stale entries, and appends an item stamped with GFrameNumber. Reading filters
 * by that stamp and hands back a copy, leaving the record as it was.
 */
#include "DrawDebugHelpers.h"

#include "CoreGlobals.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
// Keyed weakly: a world destroyed and another made at the same address must not share drawings.
TMap<TWeakObjectPtr<const UWorld>, FDebugDrawRecord>& Records()
{
	static TMap<TWeakObjectPtr<const UWorld>, FDebugDrawRecord> Map;
	return Map;
}

// The world's record with the drawings of earlier frames dropped; null for no world.
FDebugDrawRecord* RecordForDrawing(const UWorld* World)
{
	if (World == nullptr)
	{
		return nullptr;
	}
	TMap<TWeakObjectPtr<const UWorld>, FDebugDrawRecord>& Map = Records();
	// Records of destroyed worlds are erased only here, when some world draws. Removing through
	// the iterator lets the loop go on.
	for (auto It = Map.CreateIterator(); It; ++It)
	{
		if (!It->Key.IsValid())
		{
			It.RemoveCurrent();
		}
	}
	// The returned pointer leads into the map and may dangle once another entry is added, so
	// callers use it at once.
	FDebugDrawRecord& Record = Map.FindOrAdd(TWeakObjectPtr<const UWorld>(World));
	const uint32 Frame = GFrameNumber;
	// Several draws in one frame add up, because only stamps that differ from the current frame
	// are dropped. Strings have no persistent flag and go by their stamp alone.
	Record.Lines.RemoveAll([Frame](const FDebugDrawLine& Line) { return !Line.bPersistent && Line.Frame != Frame; });
	Record.Spheres.RemoveAll([Frame](const FDebugDrawSphere& Sphere) { return !Sphere.bPersistent && Sphere.Frame != Frame; });
	Record.Strings.RemoveAll([Frame](const FDebugDrawString& String) { return String.Frame != Frame; });
	return &Record;
}
}

void DrawDebugLine(const UWorld* InWorld, const FVector& LineStart, const FVector& LineEnd, const FColor& Color, bool bPersistentLines, float LifeTime,
	uint8 DepthPriority, float Thickness)
{
	if (FDebugDrawRecord* Record = RecordForDrawing(InWorld))
	{
		Record->Lines.Add(FDebugDrawLine{LineStart, LineEnd, Color, bPersistentLines, LifeTime, GFrameNumber});
	}
}

void DrawDebugSphere(const UWorld* InWorld, const FVector& Center, float Radius, int32 Segments, const FColor& Color, bool bPersistentLines,
	float LifeTime, uint8 DepthPriority, float Thickness)
{
	if (FDebugDrawRecord* Record = RecordForDrawing(InWorld))
	{
		Record->Spheres.Add(FDebugDrawSphere{Center, Radius, Color, bPersistentLines, LifeTime, GFrameNumber});
	}
}

void DrawDebugString(const UWorld* InWorld, const FVector& TextLocation, const FString& Text, AActor* TestBaseActor, const FColor& TextColor,
	float Duration, bool bDrawShadow, float FontScale)
{
	if (FDebugDrawRecord* Record = RecordForDrawing(InWorld))
	{
		Record->Strings.Add(FDebugDrawString{TextLocation, Text, TestBaseActor, TextColor, Duration, GFrameNumber});
	}
}

void FlushPersistentDebugLines(const UWorld* InWorld)
{
	// A plain lookup, so flushing neither creates a record nor drops the frame-bound drawings
	// still on show.
	if (FDebugDrawRecord* Record = Records().Find(TWeakObjectPtr<const UWorld>(InWorld)))
	{
		Record->Lines.RemoveAll([](const FDebugDrawLine& Line) { return Line.bPersistent; });
		Record->Spheres.RemoveAll([](const FDebugDrawSphere& Sphere) { return Sphere.bPersistent; });
	}
}

FDebugDrawRecord GetShownDebugDrawings(const UWorld* InWorld)
{
	FDebugDrawRecord Shown;
	const FDebugDrawRecord* Record = InWorld != nullptr ? Records().Find(TWeakObjectPtr<const UWorld>(InWorld)) : nullptr;
	if (Record == nullptr)
	{
		return Shown;
	}
	// Drawing in a frame drops the record's older frames, so at most one frame's drawings are here.
	const uint32 Frame = GFrameNumber;
	// A line drawn in frame 7 shows in 7 and 8 and is hidden in 9, even if nothing has pruned it.
	// Adding 1 to the unsigned stamp also holds when the frame counter wraps to 0.
	const auto Recent = [Frame](uint32 DrawnIn) { return DrawnIn == Frame || DrawnIn + 1 == Frame; };
	Shown.Lines = Record->Lines.FilterByPredicate([&](const FDebugDrawLine& Line) { return Line.bPersistent || Recent(Line.Frame); });
	Shown.Spheres = Record->Spheres.FilterByPredicate([&](const FDebugDrawSphere& Sphere) { return Sphere.bPersistent || Recent(Sphere.Frame); });
	Shown.Strings = Record->Strings.FilterByPredicate([&](const FDebugDrawString& String) { return Recent(String.Frame); });
	return Shown;
}
