// The math channels and the constants, and the samples that they give.
//
// Every edit acts at once: it sets the modified flag, recomputes the channels whose result it can change, and sends
// `eChange::Store` (if any samples were replaced) and `eChange::ChannelReferences`. Positions must be valid.
#pragma once

#include "Engine/Channels/LogMapHooks.h"
#include "Engine/Maths/MathChannel.h"

#include <map>
#include <memory>

class eMathPlan;
class eProgress;
struct eMathProgram;

class eMathManager : public eMathChannelSource {
public:
    // Channels

    [[nodiscard]] const std::vector<eMathChannel>& channels() const { return m_channels; }
    [[nodiscard]] int findChannelIndex(int channelId) const;

    /// The position of the channel of that name, ignoring case, or -1.
    [[nodiscard]] int findChannel(const wxString& name) const;

    /// Takes the first free math slot and returns it as the id; -1 when there is none. A channel without a name or
    /// with `kNoFrequency` keeps only its display settings and starts blank.
    int addChannel(eMathChannel channel);

    /// Also frees its samples and its slot and takes it out of its group. Both ignore an unknown id.
    void removeChannel(int channelId);
    void renameChannel(int channelId, const wxString& name);

    /// A faulty formula is stored too, and gives no samples.
    void setExpression(int channelIndex, const wxString& expression);

    /// Without `recompute`, the samples follow with the next edit.
    void setFrequency(int channelIndex, int frequencyIndex, bool recompute = true);
    void setDecimals(int channelIndex, int decimals);
    void setUnit(int channelIndex, const wxString& unit);
    void setDescription(int channelIndex, const wxString& description);

    // Constants

    [[nodiscard]] const std::vector<eMathConstant>& constants() const { return m_constants; }
    [[nodiscard]] int findConstantIndex(int constantId) const;

    /// The position of the constant of exactly that name, or -1.
    [[nodiscard]] int findConstant(const wxString& name) const;

    /// Returns the id that the copy was given.
    int addConstant(eMathConstant constant);
    void setConstant(int constantIndex, const wxString& name, double value, const wxString& unit);
    void removeConstant(int constantIndex);

    void removeUnlocked();

    // Computing

    /// Recomputes the loaded logs that reach into the range and, unless `append`, drops the samples of the others.
    /// Moves the progress from 50 towards 100. It is a step of loading, and leaves the broadcast to the caller.
    void recomputeAll(int startTick, int endTick, bool append, eProgress* progress = nullptr);

    /// The same over all logs, with the broadcast: for when the samples of an input have changed.
    void recomputeAll();

    /// Brings aliases and samples into line with the definitions, and sends the broadcast.
    void applyDefinitions();

    /// The same, and sets the modified flag. Every edit of a channel, a constant or an alias ends with it.
    void finishEdit();

    // The maths file. See MathFile.h for loading all kinds of definitions together.

    /// Each adds the channels and constants of a file. A failure is reported and changes nothing. A channel whose
    /// formula is too long is kept but not computed, with a warning, and the result is false although all was added.
    bool loadMathXML(const wxString& path);
    bool loadDefault();

    /// Writes all definitions, of the other managers too. A failure is reported and leaves the file as it was.
    bool saveMathXML(const wxString& path);

    /// Adds them, or replaces those of the same names; `applyDefinitions` must follow. False when slots ran out.
    [[nodiscard]] bool merge(const std::vector<eMathChannel>& channels, const std::vector<eMathConstant>& constants);

    /// The open project's maths file.
    [[nodiscard]] const wxString& filePath() const { return m_filePath; }
    void setFilePath(const wxString& path) { m_filePath = path; }

    /// Whether any kind of definition has changed since the defaults were loaded or the project's file was used.
    [[nodiscard]] bool isModified() const { return m_modified; }
    void setModified(bool modified = true) { m_modified = modified; }

    // What a rebuild of the registry calls

    [[nodiscard]] std::vector<eComputedChannel> computedChannels() const override;
    void saveDisplaySettings() override;
    void restoreDisplaySettings() override;

private:
    /// What a channel's samples were computed with.
    struct Recipe {
        std::shared_ptr<const eMathProgram> program;
        int frequencyIndex = kNoFrequency;
    };

    int insertChannel(eMathChannel channel);
    void eraseChannel(int channelIndex);
    int insertConstant(eMathConstant constant);
    void eraseConstant(int constantIndex);
    /// False, after a warning, when memory ran out: the channel is then left without samples, and the caller stops.
    bool compute(const eMathPlan& plan, int channelIndex, int startTick, int endTick);
    [[nodiscard]] bool isUpToDate(const eMathPlan& plan, int channelIndex) const;

    std::vector<eMathChannel> m_channels;
    std::vector<eMathConstant> m_constants;
    std::map<int, Recipe> m_recipes;  ///< by channel id
    bool m_samplesChanged = false;    ///< since the last broadcast
    wxString m_filePath;
    bool m_modified = false;
};

extern eMathManager theMathManager;
