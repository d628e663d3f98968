#pragma once

#include "CoreMinimal.h"

struct FSayEntry;
struct FSayJsonSequence;

/**
 * The dialogue file "Say.json" and the two process-wide tables it fills: sequences by name, and
 * lines by "<sequence>.Entry<index, three digits>".
 *
 *   { "sequences": {
 *       "Arena_Intro": {
 *         "ActorName": "Pilot",                 name: the tag of the speaker actor
 *         "LocalizationName": "Arena_Intro",    name: the recording in the subtitle database
 *         "PlayAudioEvent": "/Game/Audio/Say/Play_Arena_Intro.Play_Arena_Intro",
 *         "StopAudioEvent": "/Game/Audio/Say/Stop_Say.Stop_Say",   sound-event objects only
 *         "Radius": 0, "Channel": 1, "StartDelay": 0, "Priority": 0,
 *         "FacialAnimationMode": "Procedural",  None, Procedural (default) or Baked
 *         "MultiplayerMode": "All",             All (default), Multiplayer, Singleplayer,
 *                                               SingleplayerOrHost, MultiplayerHost, MultiplayerClient
 *         "Lines": [ { "Text": "Systems back online.", "Duration": 1.5, "Speaker": "Pilot" } ]
 *       } } }
 *
 * Every key is optional. "Lines" is this game's own: the lines follow each other in the
 * sequence's audio, each "Duration" seconds long (negative or missing counts as 0). They are the
 * sequence's lines when the subtitle database holds none for its recording, and each fills the
 * line table under "<sequence>.Entry000", "<sequence>.Entry001" ... A path that does not name a
 * sound event reads as none; an unknown enumerator name reads as the default; a sequence given
 * twice keeps the one read last; a value that is not an object is skipped.
 */
struct QUILLARK_API FSayDatabase
{
	// Reads the file into the tables (emptied first). Once loaded, a call without bForce does
	// nothing.
	static void Load(bool bForce);
	// The same from a text, for tools and tests; false when it does not parse.
	static bool LoadFromString(const FString& Json);

	static TSharedPtr<const FSayJsonSequence> FindSequence(FName SequenceName);
	static const FSayEntry* FindLine(FName LineName);
	// "%s.Entry%.3d" of the sequence name and index.
	static FName MakeLineName(FName SequenceName, int32 LineIndex);

	static int32 NumSequences();
};
