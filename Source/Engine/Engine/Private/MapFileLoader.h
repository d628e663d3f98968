#pragma once

#include "CoreMinimal.h"

class ULevel;
class UWorld;
struct FMapFileContents;

/**
 * Maps on disk: "<content>/Maps/<MapName>.ini", sections of "Key=Value" lines (blank lines and
 * lines starting with ';' or '#' are skipped):
 * - [WorldSettings]: DefaultGameMode=/Script/Module.Class names the map's game mode.
 * - [Actor <Name>]: places one actor named Name. Class= (a class path) is required; optional
 *   Location=(X=,Y=,Z=), Rotation=(Pitch=,Yaw=,Roll=) and Scale=(X=,Y=,Z=) (fields left out keep
 *   0, or 1 for the scale; brushes such as blocking and bounds volumes are 2 m cubes sized by the
 *   scale). Every other line sets a property in the text form of Docs/EngineLayer.md: "Name=" one
 *   of the actor's, "Component.Name=" one of its default subobject of that name, or of a component
 *   its content class gives it (objects by path, so "/Game/..." assets load from the content
 *   folder). The values are set before the actor's components initialise, as a level's saved
 *   values are. An object value "PersistentLevel.<Actor>" or "PersistentLevel.<Actor>.<Component>"
 *   refers to an actor placed above in the same file (of the value's class), or to a component
 *   of it, in the same level.
 * - [Box <Name>]: a static collision box, a blocking volume with Location=, Rotation= and
 *   Extent=(X=,Y=,Z=), its half size in centimetres.
 * Actors spawn in file order and carry RF_WasLoaded, as actors loaded with their level do. On a
 * network client a replicated actor is the server's: it starts as a simulated proxy, and the
 * server's copy of the same name binds to it when it arrives instead of spawning a second one.
 * A file that names an unknown section, key, class or property, has a value that does not parse,
 * a line outside any section or a name used twice is refused whole: the error gives the line
 * and the reason, and nothing of the file is placed. A map without a file is empty.
 */
class ENGINE_API FMapFileLoader
{
public:
	static FString GetMapFilename(const FString& MapName);

	// Whether the map's file can be loaded: false with the reason ("no such file", "it is a
	// directory", "the file is empty", why it cannot be read, or "line N: ..." for content it
	// refuses) when it cannot. The classes the file names must be loaded already.
	static bool CheckMapFile(const FString& MapName, FString& OutReason);

	// Before the world's game mode exists: applies the world settings and places the actors.
	// False, with the error logged and nothing placed, when the map has no file or the file is
	// refused.
	static bool LoadIntoWorld(UWorld* World, const FString& MapName);

	// The same for a file's text; SourceName names it in the log.
	static bool LoadTextIntoWorld(UWorld* World, const FString& Text, const FString& SourceName);
	// Only the checks of LoadTextIntoWorld: false with "line N: reason".
	static bool CheckMapText(const FString& Text, FString& OutReason);

	// A streamed level's map: its file read and checked once (null, with "line N: reason", when
	// refused), placed later into a level of its own. A streamed level's [WorldSettings] are not
	// applied: the persistent level's hold.
	static TSharedPtr<const FMapFileContents> ParseMapText(const FString& Text, FString& OutError);
	// Spawns the actors into Level at LevelTransform without finishing them: the level joins the
	// world later (UWorld::AddToWorld). False when one could not be spawned.
	static bool PlaceInLevel(UWorld* World, ULevel* Level, const FMapFileContents& Contents, const FTransform& LevelTransform, const FString& SourceName);
};
