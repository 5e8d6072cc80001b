// The run's step of config.cfg.
#include "settings/settings_step.h"

#include <string>

#include "settings/config.h"
#include "settings/config_findings.h"
#include "settings/messages.h"

namespace quorvane {

Status read_run_settings(Env& env, Settings& settings, const FindingsJudge& judge) {
  if (!config_exists(env.disk)) {
    env.console.write(kConfigMissingNotice);
    if (Status written = write_default_config(env.disk); !written.ok())
      return written.error();
  }
  const Result<std::string> config = read_config_text(env.disk);
  if (!config.ok()) return config.error();
  // Saved as UTF-16, it would give no setting at all, and the run would stop later on a
  // board it looks for in its own folder, or write the stock screens there.
  if (is_utf16(*config)) return config_in_utf16(config_file_name());
  // What the checker finds in config.cfg that the sysop must hear of every night comes
  // now, before anything later can stop the run; the settings are read as they are.
  parse_config_text(*config, settings);
  std::vector<ConfigFinding> warnings = config_warnings(*config);
  if (judge) judge(warnings, settings);
  for (const ConfigFinding& finding : warnings)
    env.console.write(config_warning(finding.text));
  return {};
}

}  // namespace quorvane
